/*
 * Shows short plates of words about shots: a hint when one runs out its life without a hit, and a
 * button's name when its projectile first appears. step() compares the bullets of this step with
 * those of the last to find misses, and runs the counters; gui() draws a plate for each counter
 * above zero.
 */
#include "guide/shot_words.hpp"

#include <algorithm>

#include "combat/bullet_parent.hpp"
#include "engine/world.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/guide_words.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

// Pointer space: the middle of the clear view, above the rows; the names left of their buttons.
constexpr double k_aim_x = 640, k_aim_y = 470;
constexpr double k_name_right = 1128, k_enlarge_y = 455, k_shrink_y = 570;
constexpr double k_glyph = 14.4;

void count_down(double& frames) {
  if (frames > 0) frames -= 1;
}

// Names a button the first time one of its projectiles is seen: -1 afterwards.
template <class Bullet>
void name_on_first_use(class world& w, double& frames) {
  // 0 means not named yet, above 0 the plate is showing, and -1 means done; only 0 goes on.
  if (frames < 0 || frames > 0) return;
  if (w.count<Bullet>() > 0) frames = k_shot_words_frames;
}

void plate(renderer& r, const gui_space& g, double right, double y, std::string_view text, double s,
           double alpha, halign h) {
  // Courier advances alike for every letter; shaped text is measured.
  shaper& sh = text_shaper();
  const double w = s * (sh.loaded() ? sh.width(text) : k_glyph * double(utf8_length(text)));
  // right is the text's right edge only with halign::right; otherwise it is the centre: text 100
  // wide at 640 starts at 590.
  const double left = h == halign::right ? right - w : right - w / 2;
  const double half = 16 * s;
  guide_panel(r, g.x(left - 10), g.y(y - half), g.x(left + w + 10), g.y(y + half), 0.85 * alpha);
  guide_text(r, g.x(left + w / 2), g.y(y), text, s, halign::center, valign::middle, k_guide_text,
             alpha);
}

}  // namespace

void shot_words::step() {
  class world& w = world();
  std::size_t n = 0;
  w.each<bullet_parent>([&](bullet_parent& b) {
    if (n < now_.size()) now_[n++] = {b.id(), static_cast<double>(b.alarm[0])};
  });
  // Clears slots left from an earlier step, whose ids would make a vanished bullet look alive.
  std::fill(now_.begin() + static_cast<std::ptrdiff_t>(n), now_.end(), seen{});
  // Gone at the end of its life, it met nothing; a hit ends it sooner.
  for (const seen& s : last_) {
    // Id 0 marks an empty slot. A bullet last seen with 40 frames left and now gone is taken as a
    // hit; with 1 left, as a miss.
    if (s.id == 0 || s.life > 1) continue;
    if (std::none_of(now_.begin(), now_.end(), [&](const seen& o) { return o.id == s.id; }))
      missed = k_shot_words_frames;
  }
  last_ = now_;
  count_down(missed);
  // Ends at -1 and not 0, since 0 would let name_on_first_use() show the name again.
  if (enlarge_named > 0 && (enlarge_named -= 1) <= 0) enlarge_named = -1;
  if (shrink_named > 0 && (shrink_named -= 1) <= 0) shrink_named = -1;
  name_on_first_use<bullet_enlarge>(w, enlarge_named);
  name_on_first_use<bullet_shrink>(w, shrink_named);
}

void shot_words::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const double s = guide_text_scale(world());
  // Full strength until 15 frames remain, then a linear fade: 3 left gives 0.2.
  const auto fade = [](double frames) { return std::min(1.0, frames / 15); };
  if (missed > 0)
    plate(r, g, k_aim_x, k_aim_y, tr(words::aim_first), s, fade(missed), halign::center);
  if (enlarge_named > 0)
    plate(r, g, k_name_right, k_enlarge_y, tr(words::enlarge_name), 0.8 * s, fade(enlarge_named),
          halign::right);
  if (shrink_named > 0)
    plate(r, g, k_name_right, k_shrink_y, tr(words::shrink_name), 0.8 * s, fade(shrink_named),
          halign::right);
}

void shot_words::describe(field_sink& out) const {
  entity::describe(out);
  out.real("missed", missed);
  out.real("enlarge_named", enlarge_named);
  out.real("shrink_named", shrink_named);
}

}  // namespace sc
