// The mission board: its button on both screens, and the card it opens. The card lists one
// level at a time (a tab per level) with each mission's stars; choosing a mission starts it,
// from the start screen by flying into the solar system. While open it owns the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "missions/board_pages.hpp"
#include "missions/mission_layout.hpp"

namespace sc {

class button_missions : public entity {
  SC_KIND(button_missions, entity)
 public:
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  void controls(control_sink& out) const override;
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
  void controls(control_sink& out) const override;

  // Rows in pointer space: the level tabs, the missions of the level shown, "Close", and
  // "Stop mission" while one is under way. More levels than the card holds are shown a page
  // of tabs at a time, between "<" and ">"; more missions than fit, a page of rows at a time
  // above "More missions". Whatever is not shown now has an empty area.
  area tab(int i) const;
  area tabs_back() const;
  area tabs_on() const;
  area mission_row(int i) const;
  area more_row() const;
  area close_row() const;
  area stop_row() const;
  int tab_page() const { return tab_page_; }
  int row_page() const { return row_page_; }
  // "New pupil", on the class's level while no mission is under way (an empty area otherwise).
  area pupil_row() const;

 private:
  page_strip tab_strip() const;
  area tab_slot(int slot) const;
  int tab_page_ = 0;
  int row_page_ = 0;
  // Made once at opening: the board draws without building text each frame.
  std::string header_;
  std::vector<std::string> tab_labels_;
  std::vector<std::vector<std::string>> more_labels_;  // by the number of pages, then the page
  std::string notice_;  // what the link brought, in the level's title band until a tab is pressed
  bool clearing_ = false;  // "New pupil" pressed once: the next press clears the set's stars
};

// Opens the board (closing the help card, which shares its place).
void open_mission_board(world& w);

}  // namespace sc
