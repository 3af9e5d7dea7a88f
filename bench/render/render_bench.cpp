// The renderer's benchmark: the heaviest solar-system frame of the real game, rendered headless
// at 1280x800 through the game's GL backend and, interleaved in the same process, through the
// plain reference renderer. Prints the frame time of both (median and 95th percentile), their
// ratio, the CPU time per frame that our backend spends before the driver, and the heap
// allocations of a warm frame. Run it through scripts/bench.sh, which fixes the raster threads.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "alloc_count.hpp"
#include "app/desktop/window.hpp"
#include "game/assets.hpp"
#include "gl_hooks.hpp"
#include "heavy_scene.hpp"
#include "reference_renderer.hpp"
#include "render/record/record_renderer.hpp"

namespace sc::bench {
namespace {

constexpr int k_captured = 30;

double thread_cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double wall() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct series {
  std::vector<double> v;
  double quantile(double q) const {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(s.size() - 1) + 0.5);
    return s[std::min(i, s.size() - 1)];
  }
  double median() const { return quantile(0.5); }
  double p95() const { return quantile(0.95); }
};

// CPU time of every thread of the process: the rasteriser's threads as well as this one.
double process_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct run_times {
  series frame_ms, submit_ms, inside_gl_ms, all_cpu_ms;
};

// One frame through one renderer: submission, then the wait until the rasteriser is done.
void timed_frame(game_window& w, renderer& r, const captured_frame& f, run_times& out) {
  w.make_current();
  reset_gl_counters();
  const double t0 = wall(), c0 = thread_cpu(), p0 = process_cpu();
  replay(r, f);
  const double c1 = thread_cpu();
  const double inside = gl_seconds();
  glFinish();
  const double t1 = wall(), p1 = process_cpu();
  out.all_cpu_ms.v.push_back((p1 - p0) * 1e3);
  out.frame_ms.v.push_back((t1 - t0) * 1e3);
  out.submit_ms.v.push_back((c1 - c0) * 1e3);
  out.inside_gl_ms.v.push_back(inside * 1e3);
}

std::unique_ptr<game_window> open_headless(const std::string& content, std::string& error) {
  window_options o;
  o.headless = true;
  o.width = 1280;
  o.height = 800;
  o.samples = 0;
  auto w = game_window::open(o, content, error);
  if (w)
    w->set_debug_sink([](std::string_view line) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
  return w;
}

void write_ppm(const std::string& path, const std::vector<std::uint8_t>& rgb, int w, int h) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
  }
}

// What a call draws, by the names --only takes.
const char* layer_of(const captured_call& cc) {
  switch (cc.call.op) {
    case draw_op::cylinder:
      return cc.sprite != nullptr ? "sky" : "bands";
    case draw_op::ellipsoid:
      return cc.sprite == nullptr || cc.sprite == &assets::spr_ufo_skin ||
                     cc.sprite == &assets::tex_ufo_burst
                 ? "ufos"
                 : "bodies";
    case draw_op::wall:
    case draw_op::floor:
      return cc.sprite == &assets::spr_labels       ? "labels"
             : cc.sprite == &assets::tex_comet_tail ? "tail"
                                                    : "rings";
    case draw_op::strip:
      return "trails";
    case draw_op::image:
    case draw_op::background:
      return cc.sprite == &assets::spr_cockpit1 ? "cockpit" : "overlays";
    default:
      return "text";
  }
}

// Keeps the calls of the named layers only, to see what each one costs.
void keep_only(std::vector<captured_frame>& scene, const std::string& layers) {
  const std::string list = "," + layers + ",";
  for (captured_frame& f : scene)
    std::erase_if(f, [&](const captured_call& cc) {
      return list.find(std::string(",") + layer_of(cc) + ",") == std::string::npos;
    });
}

int run(int frames, bool heavy, const std::string& content, const std::string& shots,
        const std::string& only, int flush_every, bool census_only) {
  std::string error;
  std::vector<captured_frame> scene = capture_frames(k_captured, heavy, content, error);
  if (!only.empty()) keep_only(scene, only);
  auto ours = open_headless(content, error);
  auto muted = ours ? open_headless(content, error) : nullptr;
  auto ref_window = muted ? open_headless(content, error) : nullptr;
  if (!ref_window) {
    std::fprintf(stderr, "render_bench: no headless GL context: %s\n", error.c_str());
    return 1;
  }
  if (flush_every >= 0) ours->gl().set_flush_interval(flush_every);
  ref_window->make_current();
  auto ref = reference_renderer::create(content, error);
  if (!ref) {
    std::fprintf(stderr, "render_bench: reference renderer: %s\n", error.c_str());
    return 1;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const captured_frame& f : scene) {
      ours->make_current();
      replay(ours->gfx(), f);
      glFinish();
      muted->make_current();
      replay(muted->gfx(), f);
      glFinish();
      ref_window->make_current();
      replay(*ref, f);
      glFinish();
    }
  }

  // The same picture from both, as a check that the reference draws the same scene.
  std::vector<std::uint8_t> a, b;
  int w = 0, h = 0;
  ours->make_current();
  replay(ours->gfx(), scene[0]);
  ours->gl().read_frame(a, w, h);
  ref_window->make_current();
  replay(*ref, scene[0]);
  ref->read_frame(b);
  long differing = 0, off_by_more = 0;
  int worst = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); i += 3) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
    differing += d > 0;
    off_by_more += d > 2;
    worst = std::max(worst, d);
  }
  const double pixels = static_cast<double>(a.size() / 3);
  if (!shots.empty()) {
    write_ppm(shots + "/bench_ours.ppm", a, w, h);
    write_ppm(shots + "/bench_reference.ppm", b, 1280, 800);
  }

  install_gl_hooks();
  if (census_only) {
    ours->make_current();
    set_gl_mode(gl_mode::census);
    replay(ours->gfx(), scene[0]);
    census().clear();
    replay(ours->gfx(), scene[0]);
    set_gl_mode(gl_mode::pass);
    double total = 0;
    unsigned long samples = 0;
    std::printf("%4s %8s %9s %5s %8s %11s %s\n", "draw", "ms", "samples", "prog", "texture", "size",
                "blend depth stencil");
    for (std::size_t i = 0; i < census().size(); ++i) {
      const draw_cost& d = census()[i];
      total += d.ms;
      samples += d.samples;
      std::printf("%4zu %8.3f %9u %5u %8u %5dx%-5d %d %d %d %s\n", i, d.ms, d.samples, d.program,
                  d.texture, d.tex_w, d.tex_h, d.blend, d.depth, d.stencil, d.features.c_str());
    }
    std::printf("all draws: %.2f ms, %lu samples\n", total, samples);
    return 0;
  }
  set_gl_mode(gl_mode::timed);
  run_times t_ours, t_ref;
  for (int i = 0; i < frames; ++i) {
    const captured_frame& f = scene[static_cast<std::size_t>(i % k_captured)];
    if (i % 2 == 0) {
      timed_frame(*ours, ours->gfx(), f, t_ours);
      timed_frame(*ref_window, *ref, f, t_ref);
    } else {
      timed_frame(*ref_window, *ref, f, t_ref);
      timed_frame(*ours, ours->gfx(), f, t_ours);
    }
  }

  // Our code alone: the same frames with every GL call returning at once. This renderer's
  // idea of the GL state no longer matches the driver's, so it draws nothing real afterwards.
  muted->make_current();
  glFinish();
  set_gl_mode(gl_mode::muted);
  series own_ms, replay_ms;
  long muted_calls = 0;
  record_renderer null_backend(false);
  for (int i = 0; i < frames; ++i) {
    const captured_frame& f = scene[static_cast<std::size_t>(i % k_captured)];
    reset_gl_counters();
    double c0 = thread_cpu();
    replay(muted->gfx(), f);
    own_ms.v.push_back((thread_cpu() - c0) * 1e3);
    muted_calls += gl_calls();
    c0 = thread_cpu();
    replay(null_backend, f);
    replay_ms.v.push_back((thread_cpu() - c0) * 1e3);
  }
  set_gl_mode(gl_mode::timed);

  // Allocations of warm frames through our backend.
  ours->make_current();
  count_allocations(true);
  for (const captured_frame& f : scene) replay(ours->gfx(), f);
  count_allocations(false);
  glFinish();
  const double news_per_frame = static_cast<double>(allocations_counted()) / k_captured;

  const frame_summary s = summarise(scene[0]);
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf(
      "%s (real game, %d captured frames): %d ellipsoids, %d cylinders, %d quads "
      "(%d labels), %d strips, %d images, %d texts; %zu calls a frame\n",
      heavy ? "heavy scene" : "ordinary scene", k_captured, s.ellipsoids, s.cylinders, s.quads,
      s.labels, s.strips, s.images, s.texts, scene[0].size());
  std::printf("%s, 1280x800, LP_NUM_THREADS=%s, %d frames each, interleaved\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              threads != nullptr ? threads : "(unset)", frames);
  std::printf("%-44s %8s %8s\n", "", "median", "p95");
  std::printf("%-44s %8.2f %8.2f\n", "ours: frame (ms)", t_ours.frame_ms.median(),
              t_ours.frame_ms.p95());
  std::printf("%-44s %8.2f %8.2f\n", "reference: frame (ms)", t_ref.frame_ms.median(),
              t_ref.frame_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "ratio ours / reference",
              t_ours.frame_ms.median() / t_ref.frame_ms.median(),
              t_ours.frame_ms.p95() / t_ref.frame_ms.p95());
  std::printf("%-44s %8.2f %8.2f\n", "ours: CPU of all threads (ms)", t_ours.all_cpu_ms.median(),
              t_ours.all_cpu_ms.p95());
  std::printf("%-44s %8.2f %8.2f\n", "reference: CPU of all threads (ms)",
              t_ref.all_cpu_ms.median(), t_ref.all_cpu_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "ours: CPU in our code, GL muted (ms)", own_ms.median(),
              own_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "  of which replaying the recorded calls (ms)",
              replay_ms.median(), replay_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "ours: submission CPU with the driver (ms)",
              t_ours.submit_ms.median(), t_ours.submit_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "  of which inside GL calls (ms)",
              t_ours.inside_gl_ms.median(), t_ours.inside_gl_ms.p95());
  std::printf("%-44s %8.3f %8.3f\n", "reference: submission CPU with the driver (ms)",
              t_ref.submit_ms.median(), t_ref.submit_ms.p95());
  std::printf("%-44s %8ld\n", "ours: GL calls a frame", muted_calls / frames);
  std::printf("%-44s %8ld\n", "ours: draw calls a frame", ours->gl().stats().draws);
  std::printf("%-44s %8ld\n", "ours: draws masked under an opaque overlay",
              ours->gl().stats().occluded);
  std::printf("%-44s %8ld\n", "ours: opaque draws played ahead of the sky",
              ours->gl().stats().hoisted);
  std::printf("%-44s %8ld\n", "  of which split around translucent draws",
              ours->gl().stats().split);
  std::printf("%-44s %8ld\n", "ours: opaque draws cut out of the sky", ours->gl().stats().cut_out);
  std::printf("%-44s %8ld\n", "ours: draws filtered without mipmaps", ours->gl().stats().magnified);
  std::printf("%-44s %8ld\n", "ours: draws left out, hidden behind bodies",
              ours->gl().stats().hidden);
  std::printf("%-44s %8ld\n", "ours: ribbon pieces left out, likewise",
              ours->gl().stats().hidden_parts);
  std::printf("%-44s %8.2f\n", "ours: heap allocations a warm frame", news_per_frame);
  std::printf(
      "picture ours vs reference: %ld of %.0f pixels differ, %ld by more than 2, at most "
      "by %d\n",
      differing, pixels, off_by_more, worst);
  if (const std::string lost = lost_gl_hooks(); !lost.empty())
    std::printf("warning: GL calls not hooked throughout: %s\n", lost.c_str());
  return 0;
}

}  // namespace
}  // namespace sc::bench

int main(int argc, char** argv) {
  sc::tune_allocator();
  int frames = 300;
  std::string content = SC_CONTENT_DIR, shots, only;
  int flush_every = -1;
  bool heavy = true, census_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::max(10, std::atoi(argv[++i]));
    else if (a == "--content" && i + 1 < argc)
      content = argv[++i];
    else if (a == "--shots" && i + 1 < argc)
      shots = argv[++i];
    else if (a == "--ordinary")
      heavy = false;
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--census")
      census_only = true;
    else if (a == "--flush-every" && i + 1 < argc)
      flush_every = std::atoi(argv[++i]);
    else {
      std::fprintf(
          stderr,
          "usage: render_bench [--frames N] [--ordinary] [--only LAYERS] [--shots DIR]\n"
          "                    [--flush-every DRAWS] [--content DIR] [--census]\n"
          "  --ordinary: an ordinary moment of a visit instead of the heaviest frame\n"
          "  --census: each draw of one frame alone (time, samples passed, shader), best\n"
          "            with LP_NUM_THREADS=0\n"
          "  LAYERS: a comma list of sky, bodies, ufos, bands, labels, rings, tail, trails,\n"
          "          cockpit, overlays, text\n");
      return 2;
    }
  }
  return sc::bench::run(frames, heavy, content, shots, only, flush_every, census_only);
}
