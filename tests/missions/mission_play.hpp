// A whole game with the helpers on, driven as a player drives it, plus the moves each shipped
// mission asks for: autopilot holds, info shots, time held forward and back.
#pragma once

#include <functional>
#include <string>

#include "guide_session.hpp"
#include "missions/mission_board.hpp"
#include "missions/mission_card.hpp"
#include "missions/mission_desk.hpp"
#include "missions/mission_watch.hpp"

namespace sc::testing {

struct mission_play : guide_session {
  using guide_session::guide_session;

  int index_of(const std::string& id) {
    const auto& ms = desk(w()).book.missions;
    for (std::size_t i = 0; i < ms.size(); ++i)
      if (ms[i].id == id) return static_cast<int>(i);
    throw std::runtime_error("no mission " + id);
  }
  // Opens the board on the screen shown and taps the mission's row.
  void choose(const std::string& id) {
    const int m = index_of(id);
    const mission_layout& l = mission_layout_for(w());
    tap(l.button_x, l.button_y);
    mission_board& b = one<mission_board>();
    const int level = desk(w()).book.missions[static_cast<std::size_t>(m)].level;
    const area t = b.tab(level);
    tap((t.left + t.right) / 2, (t.top + t.bottom) / 2);
    const auto& ms = desk(w()).book.levels[static_cast<std::size_t>(level)].missions;
    for (std::size_t i = 0; i < ms.size(); ++i)
      if (ms[i] == m) {
        const area r = one<mission_board>().mission_row(static_cast<int>(i));
        tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      }
    frames(2);
  }
  bool card_up() { return count<mission_card>() == 1; }
  // Runs frames with `each` before every one until the card comes or the frames run out.
  bool until_done(int limit, const std::function<void(int)>& each) {
    for (int f = 0; f < limit && !card_up(); ++f) {
      if (each) each(f);
      frames(1);
    }
    return card_up();
  }
  void hold(double x, double y) { s->input.pointer_down(0, x, y); }
  void let_go() { s->input.pointer_up(0); }
  void key(sc::key k) {
    s->input.key_down(k);
    frames(1);
    s->input.key_up(k);
  }
};

}  // namespace sc::testing
