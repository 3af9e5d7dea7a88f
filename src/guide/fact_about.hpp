// While a fun fact is shown, a card names the body it is about, so a fact that an info shot
// brought from a body the player did not aim at still says whose it is, and gives four key
// figures of that body: its size against the Earth, its day, its year and its moons.
#pragma once

#include <array>
#include <string>

#include "engine/entity.hpp"
#include "guide/figure_words.hpp"

namespace sc {

class fact_about : public entity {
  SC_KIND(fact_about, entity)
 public:
  void controls(control_sink& out) const override;
  std::string body;  // the body named on the card, empty while no fact is shown
  bool has_figures = false;
  std::array<figure_line, k_figure_lines> figures{};  // the card's lines, when has_figures

  // The card's right and bottom edges on the GUI layer; bottom 0 while no card shows.
  double right_edge() const;
  double bottom_edge() const;
  // Its top-left corner on the GUI layer: beside the fact text, or moved off the body the fact
  // is about when that body stands there in the view.
  double left = 0, top = 0;

  void on_create() override;
  void step() override;  // a tap on the card opens "How big, how far"
  void end_step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

 private:
  void set_body(const std::string& name);
  void keep_off_the_body();
};

}  // namespace sc
