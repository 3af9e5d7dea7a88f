// The mission board: its button on both screens, and the card it opens. The card lists one
// level at a time (a tab per level) with each mission's stars; choosing a mission starts it,
// from the start screen by flying into the solar system. While open it owns the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "missions/mission_layout.hpp"

namespace sc {

class button_missions : public entity {
  SC_KIND(button_missions, entity)
 public:
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
};

class mission_board : public entity {
  SC_KIND(mission_board, entity)
 public:
  double level = 0;  // the level shown

  void on_create() override;
  bool modal() const override { return true; }
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // Rows in pointer space: the level tabs, the missions of the level shown, "Close", and
  // "Stop mission" while one is under way (an empty area otherwise).
  area tab(int i) const;
  area mission_row(int i) const;
  area close_row() const;
  area stop_row() const;

 private:
  // Made once at opening: the board draws without building text each frame.
  std::string header_;
  std::vector<std::string> tab_labels_;
};

// Opens the board (closing the help card, which shares its place).
void open_mission_board(world& w);

}  // namespace sc
