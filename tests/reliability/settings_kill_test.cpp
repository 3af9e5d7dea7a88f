// Crash safety of the settings file: a child process saves in a loop and is killed (SIGKILL)
// at a random moment, a thousand times over. After every kill the file must hold exactly the
// four values of the last save that finished or of the one under way, never a mix or nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <random>

#include "game/settings.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

constexpr int k_trials = 1000;
constexpr long k_longest_wait_us = 3000;

// Shared with the child: the generation it is saving and the last one it finished.
struct progress {
  std::atomic<long> started{0};
  std::atomic<long> completed{0};
};

// Generation g's four values, each its own for every generation; the half-integral count checks
// that nothing is rounded. They only grow, and every choice is new, so a save's merge with the
// file before it writes exactly them.
void put_generation(game_state& gs, long g) {
  gs.enable_ufos = static_cast<double>(2 * g);
  gs.starfield = static_cast<double>(g) + 0.5;
  gs.cockpit = static_cast<double>(g);
  gs.ufo_count = static_cast<double>(g) * 0.5 + 0.25;
}

// The generation the file holds, or -1 unless it holds all four values of one generation.
long generation_in_file(testing::test_world& t) {
  t.gs.enable_ufos = t.gs.starfield = t.gs.cockpit = t.gs.ufo_count = -1;
  load_settings(t.w);
  const long g = static_cast<long>(t.gs.cockpit);
  if (t.gs.cockpit < 0 || t.gs.cockpit != std::floor(t.gs.cockpit)) return -1;
  game_state want;
  put_generation(want, g);
  const bool whole = t.gs.enable_ufos == want.enable_ufos && t.gs.starfield == want.starfield &&
                     t.gs.ufo_count == want.ufo_count;
  return whole ? g : -1;
}

[[noreturn]] void save_forever(testing::test_world& t, progress& p) {
  for (long g = p.completed.load() + 1;; ++g) {
    p.started.store(g);
    put_generation(t.gs, g);
    save_settings(t.w);
    p.completed.store(g);
  }
}

void sleep_us(long us) {
  timespec ts{0, us * 1000};
  while (::nanosleep(&ts, &ts) != 0) {
  }
}

TEST(settings_kill, file_holds_the_old_or_the_new_values_after_every_kill) {
  testing::temp_dir dir;
  testing::test_world t;
  t.os.set_settings_dir(dir.path);
  put_generation(t.gs, 0);
  save_settings(t.w);
  ASSERT_EQ(generation_in_file(t), 0);

  void* mem =
      ::mmap(nullptr, sizeof(progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* shared = new (mem) progress;

  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long> wait(0, k_longest_wait_us);
  int passed = 0, mid_save = 0, new_after_cut = 0;
  for (int trial = 0; trial < k_trials; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(t, *shared);
    // The random moment counts from the child's first save, however slow the fork was.
    const long before = shared->started.load();
    for (int spins = 0; shared->started.load() == before; ++spins) {
      ASSERT_LT(spins, 1000000) << "the child never started saving";
      sleep_us(5);
    }
    sleep_us(wait(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

    const long done = shared->completed.load(), going = shared->started.load();
    if (going != done) ++mid_save;
    const long g = generation_in_file(t);
    if (g == going && g != done) ++new_after_cut;
    ASSERT_TRUE(g == done || g == going)
        << "trial " << trial << " (seed " << seed << "): the file holds generation " << g
        << " (-1: not one whole generation), the child had finished " << done << " and was saving "
        << going;
    ++passed;
    shared->completed.store(g);
    shared->started.store(g);
  }
  const long generations = shared->completed.load();
  ::munmap(mem, sizeof(progress));
  EXPECT_EQ(passed, k_trials);
  // Kills that never caught a save at work would prove nothing; both outcomes must occur.
  EXPECT_GT(mid_save, k_trials / 4) << "kills in the middle of a save";
  EXPECT_GT(new_after_cut, 0) << "kills after the rename, before the save returned";
  EXPECT_GT(generations, 0);
  std::printf(
      "%d kill trials passed: %d during a save, %d of them with the new file already in "
      "place; %ld saves finished (seed %u)\n",
      passed, mid_save, new_after_cut, generations, seed);
}

}  // namespace
}  // namespace sc
