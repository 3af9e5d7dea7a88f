// The certificate for a level done: the level's name and its stars, with a button that saves
// the screen as a picture (the screenshot writer of the window) and one that closes it. For
// the class's set it is the result card: each mission's stars and first answer, and the code
// that carries them (and nothing else) to the teacher's page.
#pragma once

#include <string>

#include "classroom/result_qr.hpp"
#include "engine/entity.hpp"
#include "missions/mission_layout.hpp"

namespace sc {

class certificate : public entity {
  SC_KIND(certificate, entity)
 public:
  double level = 0;
  double saves = 0;  // pictures asked for

  void on_create() override;
  bool modal() const override { return true; }
  void on_pointer_pressed() override;
  void on_alarm(int n) override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;

  area save_row() const;
  area close_row() const;
  // The window keeps the picture; it says where (or why not) through this.
  void saved(const std::string& line) { note_ = line; }

 private:
  // The class's set's card: each mission's stars and first answer, and the result code.
  void draw_results(renderer& r, double y);

  bool asked_ = false;
  std::string title_, stars_, note_, code_;
  qr_picture qr_;         // the result code's, made once
  std::string star_row_;  // one drawn star per star won, so the picture never claims more
  friend bool take_picture_request(class world& w);
};

// True once for each press of a certificate's save button: the window then saves the frame
// it has just shown. Lines about the saving go to certificate_saved. A press that no window
// takes within a second (the browser, a headless run) says so on the card.
bool take_picture_request(world& w);
void certificate_saved(world& w, const std::string& line);

}  // namespace sc
