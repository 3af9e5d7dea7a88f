// Every text a helper shows, and the fact panel's title, stands out from what lies behind it by
// at least 4.5 to 1 (the contrast asked of normal text for good reading), measured in the
// rendered frame: the same game is played twice in step, once drawn by the GL renderer and once
// recorded, and each text the recording drew is looked up in the picture. Behind a text is what
// most of its box shows; the text is what differs most from that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/window.hpp"
#include "combat/fun_facts.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_renderer.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

double linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const std::uint8_t* p) {
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

std::size_t letters(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

struct twin {
  testing::temp_dir gl_dir, rec_dir;
  headless_platform gl_os, rec_os;
  std::unique_ptr<game_window> window;
  record_renderer rec{true};
  std::unique_ptr<game_session> gl_s, rec_s;

  bool open(int w, int h, const std::string& guide) {
    for (auto* p : {&gl_os, &rec_os}) {
      p->set_content_dir(std::string(SC_CONTENT_DIR) + "/");
      p->console = [](std::string_view) {};
    }
    gl_os.set_settings_dir(gl_dir.path);
    rec_os.set_settings_dir(rec_dir.path);
    std::ofstream(gl_dir.path + "guide.txt") << guide;
    std::ofstream(rec_dir.path + "guide.txt") << guide;
    window_options wo;
    wo.headless = true;
    wo.samples = 0;
    wo.width = w;
    wo.height = h;
    std::string error;
    window = game_window::open(wo, gl_os.content_dir(), error);
    if (!window) return false;
    window->set_debug_sink([](std::string_view) {});
    rec.set_per_frame(true);
    gl_s = std::make_unique<game_session>(gl_os, window->gfx(), 1);
    rec_s = std::make_unique<game_session>(rec_os, rec, 1);
    gl_s->start();
    rec_s->start();
    return true;
  }
  // The same input to both, then a frame of each; the recording sees the window's shape.
  void frames(int n, const std::function<void(input_state&)>& touch = {}) {
    for (int i = 0; i < n; ++i) {
      if (touch && i == 0) {
        touch(gl_s->input);
        touch(rec_s->input);
      }
      window->follow_fill();
      const renderer& g = window->gfx();
      rec.set_shown_height(g.shown_height());
      rec.set_surround(g.surround_x(), g.surround_y());
      gl_s->run_frame();
      rec_s->run_frame();
      gl_s->input.begin_frame();
      rec_s->input.begin_frame();
    }
  }
  void tap(double x, double y) {
    frames(1, [&](input_state& in) { in.pointer_down(0, x, y); });
    frames(1, [&](input_state& in) { in.pointer_up(0); });
  }
};

struct measured {
  std::string text;
  double ratio;
  double height_px;
};

// Each GUI text of the last frame that fits on one line, looked up in the picture.
std::vector<measured> measure(twin& t, const std::vector<std::string>& not_helpers) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(t.window->gl().read_frame(px, w, h));
  const double sx = t.window->gfx().surround_x(), sy = t.window->gfx().surround_y();
  const double kx = w / (1280 + 2 * sx), ky = h / (800 + 2 * sy);
  std::vector<measured> out;
  for (const draw_call& c : t.rec.calls()) {
    if (c.op != draw_op::text || c.pass != render_pass::gui || c.state.alpha < 0.99) continue;
    if (c.text.empty() || c.text.find('\n') != std::string::npos) continue;
    if (std::any_of(not_helpers.begin(), not_helpers.end(),
                    [&](const std::string& p) { return c.text.rfind(p, 0) == 0; }))
      continue;
    const double gw = c.state.gui_width > 0 ? c.state.gui_width : 1280;
    const double gh = c.state.gui_height > 0 ? c.state.gui_height : 800;
    // Courier advances 0.6 em; a line is about its 24 points high.
    const double tw = 14.4 * static_cast<double>(letters(c.text)) * c.xscale;
    const double th = 24 * c.yscale;
    if (c.wrap_width > 0 && tw > c.wrap_width * c.xscale) continue;
    double left = c.a.x - (c.state.text_halign == halign::center  ? tw / 2
                           : c.state.text_halign == halign::right ? tw
                                                                  : 0);
    double top = c.a.y - (c.state.text_valign == valign::middle   ? th / 2
                          : c.state.text_valign == valign::bottom ? th
                                                                  : 0);
    const auto to_px = [&](double gx, double gy, double& x, double& y) {
      x = (gx * 1280 / gw + sx) * kx;
      y = (gy * 800 / gh + sy) * ky;
    };
    double x0, y0, x1, y1;
    to_px(left, top, x0, y0);
    to_px(left + tw, top + th, x1, y1);
    std::vector<double> lum;
    for (int y = std::max(0, int(y0)); y < std::min(h, int(y1)); ++y)
      for (int x = std::max(0, int(x0)); x < std::min(w, int(x1)); ++x)
        lum.push_back(luminance(&px[(static_cast<std::size_t>(y) * w + x) * 3]));
    if (lum.size() < 20) continue;
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double back = sorted[sorted.size() / 2];
    // The text: the 3% of the box farthest from what is behind it (the cores of its strokes).
    std::sort(lum.begin(), lum.end(),
              [&](double a, double b) { return std::abs(a - back) > std::abs(b - back); });
    const std::size_t n = std::max<std::size_t>(1, lum.size() * 3 / 100);
    double text = 0;
    for (std::size_t i = 0; i < n; ++i) text += lum[i];
    text /= static_cast<double>(n);
    const double hi = std::max(text, back), lo = std::min(text, back);
    out.push_back({c.text, (hi + 0.05) / (lo + 0.05), y1 - y0});
  }
  return out;
}

void expect_readable(const std::vector<measured>& got, const char* scene) {
  EXPECT_FALSE(got.empty()) << scene << ": no text found";
  for (const measured& m : got)
    EXPECT_GE(m.ratio, 4.5) << scene << ": \"" << m.text << "\" " << m.height_px << " px high";
}

// The Part's own texts (the autopilot's caption, the time panel, the fact itself) are not the
// helpers'.
const std::vector<std::string> k_not_helpers = {"AUTOPILOT", "TIME SCALE", "1 S ="};

TEST(contrast_probe, helper_texts_stand_out_from_what_lies_behind_them) {
  for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{844, 390}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    twin first;
    if (!first.open(w, h, R"({"hints_seen":0})")) GTEST_SKIP() << "no offscreen GL context";
    first.frames(2);
    first.tap(640, 250);  // EXPLORE
    first.frames(40);
    expect_readable(measure(first, k_not_helpers), "the first hint and the time status");

    twin fact;
    ASSERT_TRUE(fact.open(w, h, R"({"hints_seen":1})"));
    fact.frames(2);
    fact.tap(640, 250);
    fact.frames(5);
    fun_facts_show(fact.gl_s->w, "Mars");
    fun_facts_show(fact.rec_s->w, "Mars");
    fact.frames(3);
    std::vector<measured> got = measure(fact, k_not_helpers);
    // The fact's own words are the Part's; its title and the card beside it are the helpers'.
    EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                            [](const measured& m) { return m.text == "Fun Facts:"; }));
    expect_readable(got, "a fact with its card");

    twin help;
    ASSERT_TRUE(help.open(w, h, R"({"hints_seen":1})"));
    help.frames(2);
    help.tap(640, 250);
    help.frames(5);
    const entity* b = help.rec_s->w.find<button_help>();
    ASSERT_NE(b, nullptr);
    help.tap(b->x, b->y);
    help.frames(5);
    expect_readable(measure(help, k_not_helpers), "the help card");
  }
}

}  // namespace
}  // namespace sc
