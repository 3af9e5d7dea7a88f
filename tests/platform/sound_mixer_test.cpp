// The mixer: effects over the looping score, one reading at a time with the score ducked under
// it, the switches and the master volume, and the voices given way when too many play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sound_mixer.hpp"

namespace sc {
namespace {

pcm constant(std::int16_t v, std::size_t n) {
  return pcm{std::vector<std::int16_t>(n, v)};
}

std::vector<std::int16_t> mix(sound_mixer& m, std::size_t n) {
  std::vector<std::int16_t> out(n, 12345);
  m.mix(out.data(), n);
  return out;
}

sound_levels full() {
  sound_levels l;
  l.master = 1;
  return l;
}

// Starts a score and lets its fade-in finish.
void settle_score(sound_mixer& m, const pcm& score) {
  m.play_score(&score);
  mix(m, sound_mixer::k_score_fade);
}

TEST(sound_mixer, effects_add_over_the_score_which_fades_in_loops_and_fades_out) {
  sound_mixer m;
  m.set_levels(full());
  const pcm score = pcm{{100, 200, 300}};
  const pcm effect = constant(1000, 4);
  const pcm other = constant(500, 4);
  m.play_score(&score);
  m.play_effect(effect);
  m.play_effect(other);
  EXPECT_EQ(mix(m, 1)[0], 1500);  // the score starts from silence
  mix(m, sound_mixer::k_score_fade - 1);
  // Faded in (the fade is a whole number of loops long), it repeats itself exactly.
  EXPECT_EQ(mix(m, 7), (std::vector<std::int16_t>{100, 200, 300, 100, 200, 300, 100}));
  m.play_score(nullptr);
  const std::vector<std::int16_t> out = mix(m, sound_mixer::k_score_fade + 2);
  EXPECT_EQ(out[0], 200);             // fading out, not cut
  EXPECT_EQ(out[out.size() - 3], 0);  // gone once the fade is over
  EXPECT_EQ(out.back(), 0);
}

TEST(sound_mixer, a_new_score_crossfades_with_the_one_before) {
  sound_mixer m;
  m.set_levels(full());
  const pcm first = constant(10000, 10), second = constant(-10000, 10);
  settle_score(m, first);
  m.play_score(&second);
  const std::vector<std::int16_t> out = mix(m, sound_mixer::k_score_fade);
  EXPECT_NEAR(out[0], 10000, 2);
  EXPECT_NEAR(out[out.size() / 2], 0, 2);
  EXPECT_NEAR(out.back(), -10000, 2);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::abs(out[i] - out[i - 1]), 3) << i;
}

TEST(sound_mixer, a_reading_ducks_the_score_and_a_new_one_replaces_it) {
  sound_mixer m;
  m.set_levels(full());
  const pcm score = constant(10000, 1);
  const pcm first = constant(1000, 100000), second = constant(2000, 100000);
  settle_score(m, score);
  m.play_reading(&first);
  std::vector<std::int16_t> out = mix(m, sound_mixer::k_rate);
  // The duck is a fade, not a step (a step would click), and settles at its gain.
  EXPECT_GT(out[1], out[2000]);
  EXPECT_NEAR(out.back(), 10000 * sound_mixer::k_duck_gain + 900, 2);
  m.play_reading(&second);
  EXPECT_NEAR(mix(m, sound_mixer::k_reading_fade + 1).back(),
              10000 * sound_mixer::k_duck_gain + 1800, 2);
  m.play_reading(nullptr);
  EXPECT_FALSE(m.reading());
  out = mix(m, sound_mixer::k_rate);
  EXPECT_EQ(out.back(), 10000);  // back up once the reading is gone
}

TEST(sound_mixer, a_reading_that_ends_lets_the_score_back_up) {
  sound_mixer m;
  m.set_levels(full());
  const pcm score = constant(10000, 1), reading = constant(0, 10);
  m.play_score(&score);
  m.play_reading(&reading);
  mix(m, 10);
  EXPECT_FALSE(m.reading());
  EXPECT_EQ(mix(m, sound_mixer::k_rate).back(), 10000);
}

TEST(sound_mixer, a_reading_cut_off_fades_out_rather_than_clicking) {
  sound_mixer m;
  m.set_levels(full());
  const pcm reading = constant(10000, 100000), next = constant(0, 100000);
  m.play_reading(&reading);
  mix(m, 10);
  m.play_reading(&next);  // a new fact: the old reading gives way within k_reading_fade
  std::vector<std::int16_t> out = mix(m, sound_mixer::k_reading_fade + 1);
  EXPECT_NEAR(out[0], 9000, 30);
  EXPECT_EQ(out.back(), 0);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::abs(out[i] - out[i - 1]), 30) << i;
  m.play_reading(nullptr);  // stopped: the silent reading fades, nothing is left
  mix(m, sound_mixer::k_reading_fade + 1);
  EXPECT_FALSE(m.reading());
  EXPECT_EQ(mix(m, 1)[0], 0);
}

TEST(sound_mixer, switches_and_master_volume) {
  // Score 1000, effect 2000, reading 4000 played at 0.9: 3600.
  const pcm score = constant(1000, 1), effect = constant(2000, 100), reading = constant(4000, 100);
  struct row {
    sound_levels levels;
    int expected;  // the first sample, before the duck has moved the score
  };
  for (const row& r : {row{{1, true, true, true}, 6600}, row{{0.5, true, true, true}, 3300},
                       row{{1, false, true, true}, 4600}, row{{1, true, false, true}, 5600},
                       row{{1, true, true, false}, 3000}, row{{0, true, true, true}, 0}}) {
    sound_mixer m;
    m.set_levels(r.levels);
    settle_score(m, score);
    m.play_effect(effect);
    m.play_reading(&reading);
    EXPECT_NEAR(mix(m, 1)[0], r.expected, 1)
        << r.levels.master << r.levels.effects << r.levels.score << r.levels.reading;
  }
}

TEST(sound_mixer, the_oldest_effect_gives_way_and_the_sum_is_limited) {
  sound_mixer m;
  m.set_levels(full());
  std::vector<pcm> voices(sound_mixer::k_effect_voices, constant(3000, 50));
  const pcm marker = constant(1, 50), loud = constant(30000, 50);
  for (const pcm& v : voices) m.play_effect(v);
  EXPECT_EQ(mix(m, 1)[0], 24000);  // under the ceiling, the sum is exact
  m.play_effect(marker);           // all eight busy: the first of them gives way
  EXPECT_EQ(mix(m, 1)[0], 21001);
  m.play_effect(loud);
  EXPECT_EQ(mix(m, 1)[0], int(sound_mixer::k_ceiling));
  m.silence();
  EXPECT_EQ(mix(m, 1)[0], 0);
}

TEST(sound_mixer, nothing_reaches_full_scale_whatever_plays_at_once) {
  // Eight loud effects, a loud score and a loud reading at full volume: about five times full
  // scale summed. The limiter holds every sample under the ceiling, and lets the gain back up
  // smoothly once the burst is over.
  sound_mixer m;
  m.set_levels(full());
  const pcm score = constant(32000, 7);
  std::vector<pcm> bursts;
  for (int i = 0; i < int(sound_mixer::k_effect_voices); ++i)
    bursts.push_back(pcm{std::vector<std::int16_t>(4000, std::int16_t(i % 2 ? 32767 : -32767))});
  const pcm reading = constant(32767, 3000);
  settle_score(m, score);
  for (const pcm& b : bursts) m.play_effect(b);
  m.play_reading(&reading);
  const std::vector<std::int16_t> out = mix(m, sound_mixer::k_rate);
  int loudest = 0;
  for (std::int16_t v : out) loudest = std::max(loudest, std::abs(int(v)));
  EXPECT_LE(loudest, int(sound_mixer::k_ceiling));
  EXPECT_GT(loudest, 28000) << "limited, not silenced";
  for (std::size_t i = 5000; i < out.size(); ++i)
    ASSERT_LE(std::abs(out[i] - out[i - 1]), 200) << "the release is a ramp, not a step: " << i;
}

TEST(sound_mixer, the_same_effect_once_a_frame_softer_when_quick_and_never_piled_up) {
  sound_mixer m;
  m.set_levels(full());
  const pcm click = constant(1000, 2000);
  m.play_effect(click);
  m.play_effect(click);
  EXPECT_EQ(mix(m, 1)[0], 1000);
  mix(m, sound_mixer::k_same_effect);
  m.play_effect(click);  // a frame later it is a second press, heard at half strength
  EXPECT_EQ(mix(m, 1)[0], 1500);
  // Taps faster than the sound is long never pile up: two copies at most, the older one
  // giving way to the newest.
  for (int i = 0; i < 4; ++i) {
    mix(m, sound_mixer::k_same_effect);
    m.play_effect(click);
  }
  EXPECT_EQ(mix(m, 1)[0], 1000) << "two quick repeats, each at half strength";
  mix(m, 2000);
  m.play_effect(click);  // after a pause, a tap is heard in full again
  EXPECT_EQ(mix(m, 1)[0], 1000);
}

TEST(sound_mixer, words_come_first_and_a_waiting_reading_is_replaced_unheard) {
  sound_mixer m;
  m.set_levels(full());
  const pcm chime = constant(4000, 3 * sound_mixer::k_rate);
  const pcm first = constant(1000, sound_mixer::k_rate), second = constant(2000, 100000);
  m.play_effect(chime);
  const std::size_t wait = sound_mixer::k_rate;  // a second: longer than the ducking's lead
  m.play_reading(&first, wait);
  std::vector<std::int16_t> out = mix(m, 500);
  EXPECT_EQ(out.back(), 4000) << "the chime plays alone while the words wait";
  m.play_reading(&second, wait);  // a new fact before the first one's words began
  out = mix(m, wait);
  EXPECT_EQ(out[wait / 2], 4000) << "the first reading was never heard";
  // The chime sinks to a quarter (-12 dB) over the fifth of a second before the words, so
  // their first word comes over a quiet chime.
  EXPECT_EQ(out[wait - wait / 5 - 10], 4000);
  EXPECT_NEAR(out[wait - 2], 4000 * sound_mixer::k_effect_duck_gain, 10);
  EXPECT_NEAR(out[wait - 1], 4000 * sound_mixer::k_effect_duck_gain + 1800, 10)
      << "the second one's words start on time";
  out = mix(m, sound_mixer::k_rate / 2);
  // Under the words the effects stay at a quarter.
  EXPECT_NEAR(out.back(), 4000 * sound_mixer::k_effect_duck_gain + 1800, 2);
  // Its text gone from the screen, a reading under way reads on; one still waiting never starts.
  m.drop_waiting_reading();
  EXPECT_TRUE(m.reading());
  m.play_reading(&first, 1000);
  m.drop_waiting_reading();
  EXPECT_FALSE(m.reading());
}

TEST(sound_mixer, the_peak_is_the_loudest_sample_since_it_was_last_taken) {
  sound_mixer m;
  m.set_levels(full());
  const pcm down = pcm{{-500, -7000, 300}}, up = pcm{{200}};
  m.play_effect(down);
  mix(m, 2);
  m.play_effect(up);  // a quieter sound after the loud one does not lower the peak
  mix(m, 3);
  EXPECT_EQ(m.take_peak(), 7000);
  EXPECT_EQ(m.take_peak(), 0) << "taking the peak starts a new measure";
  mix(m, 10);
  EXPECT_EQ(m.take_peak(), 0) << "silence mixed is a peak of 0";
}

}  // namespace
}  // namespace sc
