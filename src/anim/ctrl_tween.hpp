// The tween controller: the one entity that owns every tween record and the back-curve caches,
// and advances all tweens once per frame in its step handler. It lives across screens.
#pragma once

#include <vector>

#include "anim/tween.hpp"
#include "anim/tween_store.hpp"
#include "engine/entity.hpp"

namespace sc {

class Ctrl_tween : public entity {
  SC_KIND(Ctrl_tween, entity)
 public:
  // At most one controller exists (tween_init makes sure); the curves, which get no world,
  // reach it through this. Null while none exists.
  static Ctrl_tween* live();
  // A second world in the same process (a rehearsal of a visit, run between the game's frames)
  // makes its own controller live around its frames; returns the one live before.
  static Ctrl_tween* make_live(Ctrl_tween* c);

  Ctrl_tween();
  ~Ctrl_tween() override;

  std::vector<int> tweenList;  // record numbers, in order of creation
  int tweenId = 0;
  int precision = 0;
  std::vector<double> easeBackInArray, easeBackOutArray, easeBackInOutArray;
  tween_store records;

  void on_create() override;
  void on_destroy() override;
  void on_screen_end() override;
  void step() override;
  void user_event(int n) override;  // 0: empty the three caches (precision + 1 buckets)
  // Trace fields: tweenId, precision, and the records in tweenList as "tweenList".
  void describe(field_sink& out) const override;

 private:
  void remove_finished();
  void advance(tween_record& r, entity& target);
  void apply(const tween_record& r, entity& target, double value, double time);
};

}  // namespace sc
