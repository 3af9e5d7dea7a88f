// Surface maps: the shipped planet maps at the table's size, and the Sun, Venus and Mercury,
// which are made here. Procedural maps are computed on the sphere, so they wrap without a seam
// and do not pinch at the poles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.hpp"
#include "noise.hpp"
#include "shapes.hpp"

namespace sc::art {

const char* const k_surface_maps[10] = {"tex_earth",  "tex_mars",    "tex_jupiter",    "tex_saturn",
                                        "tex_uranus", "tex_neptune", "tex_small_body", "tex_sun",
                                        "tex_venus",  "tex_mercury"};

namespace {

// Maps made by unrolling a globe often end in a column or two darker than the rest (the
// Saturn map does): wrapped round the sphere, that draws a dark line from pole to pole. The
// last few columns on each side are replaced by a blend across the seam from the first good
// column on one side to the first good column on the other.
canvas heal_seam(canvas c) {
  constexpr int k_band = 3;
  const int w = c.width();
  if (w <= 4 * k_band) return c;
  for (int y = 0; y < c.height(); ++y) {
    const colour from = c.at(w - 1 - k_band, y), to = c.at(k_band, y);
    for (int i = 1; i <= 2 * k_band; ++i) {
      const int x = (w - 1 - k_band + i) % w;
      c.at(x, y) = mix(from, to, float(i) / float(2 * k_band + 1));
    }
  }
  return c;
}

generator shipped(const char* file) {
  return [file](const context& ctx, const sprite_info& s) {
    return resample(heal_seam(ctx.input(file)), s.width, s.height, true);
  };
}

// Paints every pixel from the point of the unit sphere it shows.
template <class F>
canvas on_sphere(const sprite_info& s, F&& fn) {
  canvas c(s.width, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      c.at(x, y) = fn(sphere_point((x + 0.5f) / s.width, (y + 0.5f) / s.height));
  return c;
}

colour ramp(const std::vector<std::pair<float, colour>>& stops, float t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first) {
      float k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return mix(stops[i - 1].second, stops[i].second, k);
    }
  return stops.back().second;
}

canvas make_sun(const context&, const sprite_info& s) {
  // A few dark spots in the two activity belts, each with a lighter penumbra.
  rng r(11);
  std::vector<std::pair<glm::vec3, float>> spots;
  for (int i = 0; i < 9; ++i) {
    float lat = r.uniform(0.18f, 0.5f) * (r.uniform(0, 1) < 0.5f ? -1.0f : 1.0f);
    spots.push_back({sphere_point(r.uniform(0, 1), 0.5f - lat / k_pi), r.uniform(0.012f, 0.03f)});
  }
  return on_sphere(s, [&](glm::vec3 p) {
    glm::vec2 cell = cells3(p * 28.0f, 5);
    float granule = smoothstep(0.0f, 0.35f, cell.y - cell.x);
    float large = fbm3(p * 3.0f, 4, 7);
    float t = 0.55f + 0.28f * granule + 0.17f * large;
    for (auto& [c, rad] : spots) {
      float d = glm::length(p - c) / rad;
      if (d < 2.2f)
        t = std::min(t, glm::mix(0.05f, 0.45f, smoothstep(0.6f, 1.0f, d)) +
                            0.55f * smoothstep(1.2f, 2.2f, d));
    }
    return ramp({{0.0f, rgba(110, 30, 5)},
                 {0.45f, rgba(235, 120, 20)},
                 {0.7f, rgba(255, 200, 70)},
                 {0.9f, rgba(255, 240, 170)},
                 {1.0f, rgba(255, 252, 225)}},
                std::clamp(t, 0.0f, 1.0f));
  });
}

canvas make_venus(const context&, const sprite_info& s) {
  return on_sphere(s, [](glm::vec3 p) {
    // Stretching across latitude turns the clouds into bands along the parallels; the warp
    // lets the bands wander and swirl.
    glm::vec3 warp{fbm3(p * 2.0f, 4, 21), fbm3(p * 2.0f + 5.0f, 4, 22), 0};
    glm::vec3 q{p.x + 0.35f * warp.x, p.y + 0.35f * warp.y, p.z * 5.0f + 0.8f * warp.x};
    float bands = fbm3(q * 1.6f, 6, 23, 0.55f);
    float lat = std::abs(p.z);
    float t = 0.55f + 0.35f * bands - 0.12f * lat * lat;
    return ramp({{0.0f, rgba(150, 110, 60)},
                 {0.35f, rgba(205, 165, 105)},
                 {0.65f, rgba(236, 212, 160)},
                 {1.0f, rgba(252, 242, 214)}},
                std::clamp(t, 0.0f, 1.0f));
  });
}

struct crater {
  glm::vec3 centre;
  float radius;  // radians
  float rays;    // strength of the bright ray system, 0 for old craters
  float depth;   // worn-down old craters are shallower
};

canvas make_mercury(const context&, const sprite_info& s) {
  rng r(31);
  std::vector<crater> craters;
  for (int i = 0; i < 1500; ++i) {
    // Many small craters and few large ones.
    float size = 0.01f * std::pow(r.uniform(0.03f, 1.0f), -0.8f);
    size = std::min(size, 0.16f);
    float u = r.uniform(0, 1), z = r.uniform(-1, 1);
    glm::vec3 c = sphere_point(u, std::acos(z) / k_pi);
    bool young = i % 90 == 3;
    craters.push_back(
        {c, size, young ? r.uniform(0.5f, 0.8f) : 0.0f, young ? 1.0f : r.uniform(0.2f, 1.0f)});
  }
  int w = s.width, h = s.height;
  std::vector<float> height(size_t(w) * h, 0.0f), bright(size_t(w) * h, 0.0f);
  for (const crater& c : craters) {
    float lat_c = std::asin(c.centre.z);
    float reach = c.radius * (c.rays > 0 ? 5.0f : 2.0f);
    int y0 = std::max(0, int((0.5f - (lat_c + reach) / k_pi) * h) - 1);
    int y1 = std::min(h - 1, int((0.5f - (lat_c - reach) / k_pi) * h) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = 0; x < w; ++x) {
        glm::vec3 p = sphere_point((x + 0.5f) / w, (y + 0.5f) / h);
        float ang = std::acos(std::clamp(glm::dot(p, c.centre), -1.0f, 1.0f));
        if (ang > reach) continue;
        float t = ang / c.radius;
        float bowl = t < 1.0f ? (t * t - 1.0f) * 0.18f : 0.0f;
        float rim = 0.08f * std::exp(-(t - 1.0f) * (t - 1.0f) / 0.02f);
        float ejecta = t > 1.0f ? 0.03f * std::exp(-(t - 1.0f) * 2.5f) : 0.0f;
        height[size_t(y) * w + x] += (bowl + rim + ejecta) * c.radius * c.depth;
        if (c.rays > 0) {
          glm::vec3 side = glm::normalize(glm::cross(c.centre, p) + glm::vec3(1e-6f));
          float streak = noise3(side * 9.0f, 33) * 0.5f + 0.5f;
          float ray = std::pow(streak, 6.0f) * std::exp(-t * 0.5f) + (t < 1.2f ? 0.35f : 0.0f);
          bright[size_t(y) * w + x] += ray * c.rays;
        }
      }
  }
  canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto at = [&](int xi, int yi) {
        return height[size_t(std::clamp(yi, 0, h - 1)) * w + ((xi % w) + w) % w];
      };
      // Slopes on the sphere itself (a map pixel narrows towards the poles), lit from the
      // north-west so the craters read as relief.
      glm::vec3 p = sphere_point((x + 0.5f) / w, (y + 0.5f) / h);
      float step = 2.0f * k_pi / w;
      float across = std::max(0.05f, std::sqrt(1.0f - p.z * p.z)) * step;
      float dx = (at(x + 1, y) - at(x - 1, y)) / (2 * across);
      float dy = (at(x, y + 1) - at(x, y - 1)) / (2 * step);
      float relief = std::clamp(-(dx + dy) * 0.9f, -0.3f, 0.3f);
      float albedo = 0.5f + 0.13f * fbm3(p * 2.5f, 5, 34) + 0.04f * fbm3(p * 24.0f, 3, 35) +
                     0.3f * bright[size_t(y) * w + x];
      float v = std::clamp(albedo + relief, 0.05f, 1.0f);
      out.at(x, y) = {v * 1.0f, v * 0.96f, v * 0.9f, 1.0f};
    }
  return out;
}

}  // namespace

void add_surface_maps(registry& r) {
  r["tex_earth"] = shipped("earth.jpg");
  r["tex_mars"] = shipped("mars.jpg");
  r["tex_jupiter"] = shipped("jupiter.jpg");
  r["tex_saturn"] = shipped("saturn.jpg");
  r["tex_uranus"] = shipped("uranus.jpg");
  r["tex_neptune"] = shipped("neptune.jpg");
  r["tex_small_body"] = shipped("small_body.jpg");
  r["tex_sun"] = make_sun;
  r["tex_venus"] = make_venus;
  r["tex_mercury"] = make_mercury;
}

}  // namespace sc::art
