// Autopilot planet buttons (small lit globes from the surface maps, under a ring overlay) and
// the start screen's rounded panels, on which the game prints the captions.
#include <cmath>

#include "art.hpp"
#include "globe.hpp"
#include "shapes.hpp"
#include "ui_style.hpp"

namespace sc::art {

namespace {

generator planet_button(const char* map, bool ringed = false) {
  return [=](const context& ctx, const sprite_info& s) {
    canvas c(s.width, s.height);
    glm::vec2 at{s.width / 2.0f, s.height / 2.0f};
    float r = s.width / 2.0f - 2;
    c.fill([&](glm::vec2 p) { return sd_circle(p, at, r); },
           [&](glm::vec2 p) { return mix(ui::k_navy_top, ui::k_navy_bottom, p.y / s.height); },
           at - glm::vec2(r), at + glm::vec2(r));
    globe_view view;
    view.ambient = 0.3f;
    view.light = {-0.5f, 0.5f, 0.75f};
    view.brightness = 1.1f;
    if (!ringed) {
      draw_globe(c, ctx.input(map), at, r * 0.8f, view);
      return c;
    }
    ring_view ring;
    ring.inner = 1.25f;
    ring.outer = 2.2f;
    ring.squash = 0.32f;
    ring.tilt = 0.4f;
    float globe = r * 0.44f;
    const canvas& profile = ctx.input("saturn_rings_radial_profile.png");
    draw_ring_half(c, profile, at, globe, ring, false);
    view.tilt = ring.tilt;
    draw_globe(c, ctx.input(map), at, globe, view);
    draw_ring_half(c, profile, at, globe, ring, true);
    return c;
  };
}

// Laid at a third of full opacity over a planet button: a bright ring with a gloss arc.
canvas make_round_button(const context&, const sprite_info& s) {
  canvas c(s.width, s.height);
  glm::vec2 at{s.width / 2.0f, s.height / 2.0f};
  float r = s.width / 2.0f - 2;
  c.fill([&](glm::vec2 p) { return sd_ring(p, at, r - 2.5f, 2.5f); }, rgba(255, 255, 255),
         at - glm::vec2(r), at + glm::vec2(r));
  c.fill(
      [&](glm::vec2 p) {
        float arc = sd_ring(p, at, r * 0.72f, 2.0f);
        glm::vec2 d = glm::normalize(p - at + glm::vec2(1e-4f));
        // Only the upper-left stretch of the inner circle.
        return sd_intersect(arc, -(glm::dot(d, glm::normalize(glm::vec2(-1, -1))) - 0.55f) * 8.0f);
      },
      rgba(255, 255, 255, 0.9f), at - glm::vec2(r), at + glm::vec2(r));
  return c;
}

// The settings gear, white so the game tints it; it fits inside the round button's ring.
canvas make_gear(const context&, const sprite_info& s) {
  canvas c(s.width, s.height);
  glm::vec2 at{s.width / 2.0f, s.height / 2.0f};
  const float k = s.width / 64.0f;
  auto gear = [=](glm::vec2 p) {
    float d = sd_circle(p, at, 12.0f * k);
    constexpr int k_teeth = 8;
    for (int i = 0; i < k_teeth; ++i) {
      // Each tooth is a rounded box pointing out from the centre.
      glm::vec2 q = rotate(p - at, -i * 2 * k_pi / k_teeth);
      d = sd_union(d, sd_round_box(q, {14.5f * k, 0}, glm::vec2(4.0f, 3.6f) * k, 1.2f * k));
    }
    return sd_subtract(d, sd_circle(p, at, 5.0f * k));
  };
  ui::glyph(c, gear, ui::k_glyph);
  return c;
}

generator start_panel(colour top, colour bottom, colour rim) {
  return [=](const context&, const sprite_info& s) {
    canvas c(s.width, s.height);
    glm::vec2 at{s.width / 2.0f, s.height / 2.0f};
    glm::vec2 half = at - glm::vec2(2);
    ui::glossy_panel(c, at, half, std::min(half.y * 0.45f, 22.0f), top, bottom, rim, 3.5f);
    return c;
  };
}

}  // namespace

void add_planet_buttons(registry& r) {
  r["spr_button_mercury"] = planet_button("tex_mercury");
  r["spr_button_venus"] = planet_button("tex_venus");
  r["spr_button_earth"] = planet_button("tex_earth");
  r["spr_button_mars"] = planet_button("tex_mars");
  r["spr_button_jupiter"] = planet_button("tex_jupiter");
  r["spr_button_saturn"] = planet_button("tex_saturn", true);
  r["spr_button_uranus"] = planet_button("tex_uranus");
  r["spr_button_neptune"] = planet_button("tex_neptune");
  r["spr_round_button"] = make_round_button;
}

void add_start_buttons(registry& r) {
  r["spr_gear"] = make_gear;
  // EXPLORE is the main action and stands out; its yellow caption reads on the teal.
  r["spr_button_explore"] = start_panel(rgba(30, 130, 170), rgba(10, 55, 95), rgba(140, 235, 255));
  r["spr_button_starfield"] = start_panel(ui::k_navy_top, ui::k_navy_bottom, ui::k_rim);
  r["spr_button_cockpit"] = start_panel(ui::k_navy_top, ui::k_navy_bottom, ui::k_rim);
  r["spr_button_enable_ufos"] =
      start_panel(rgba(88, 52, 130), rgba(34, 16, 60), rgba(215, 170, 255));
}

}  // namespace sc::art
