// The two ambient loops. Every note is written modulo the loop's length, so a chord that rings
// past the end sounds again at the start and the loop has no seam; the bell figures are drawn
// from a seeded generator so the minute does not repeat itself inside.
#include <cmath>
#include <stdexcept>

#include "game/sounds.hpp"
#include "loudness.hpp"
#include "sound_set.hpp"

namespace sc::soundgen {

namespace {

const std::size_t k_loop = std::size_t(k_score_seconds * k_rate);

void wrap_into(samples& loop, double start, const samples& note) {
  const std::size_t first = std::size_t(std::lround(start * k_rate));
  for (std::size_t i = 0; i < note.size(); ++i) loop[(first + i) % loop.size()] += note[i];
}

// A slow pad voice: three slightly detuned tones whose beating gives it life, fading in and
// out over `fade` seconds at its ends, so that it crossfades with the next chord, which starts
// where this one begins to fade. Each voice beats at its own rate (`voice` picks it), so the
// voices of a chord never fall silent together; their odd harmonics put the pad where a
// tablet's small speaker still plays it.
void pad(samples& loop, double start, double seconds, double freq, double amp, int voice,
         double fade) {
  samples note = silence(seconds);
  const double beat = 0.07 + 0.045 * voice;
  const auto envelope = [=](double t) {
    const double u = std::min(1.0, std::min(t, seconds - t) / fade);
    return amp / 1.5 * u * u * (3 - 2 * u);
  };
  for (double detune : {-beat, 0.0, 1.6 * beat})
    add_tone(
        note, 0, seconds, [=](double) { return freq + detune; }, envelope, 0.45);
  wrap_into(loop, start, note);
}

// A soft struck note with a long ring.
void chime(samples& loop, double start, double freq, double amp, double ring) {
  samples note = silence(ring);
  add_tone(
      note, 0, ring, [=](double) { return freq; },
      [=](double t) { return amp * hit_envelope(t, 0.02, 3.5 / ring) * window(t, ring, 0.2); });
  add_tone(
      note, 0, ring, [=](double) { return freq * 2.0; },
      [=](double t) {
        return 0.3 * amp * hit_envelope(t, 0.02, 6.0 / ring) * window(t, ring, 0.2);
      });
  wrap_into(loop, start, note);
}

double note(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

void level(samples& s, double target_db) {
  const double gain = std::pow(10.0, target_db / 20.0) / std::max(gated_rms(s, k_rate), 1e-9);
  for (float& v : s) v = float(v * gain);
}

// Deep space: four long chords in D minor, a reedy drone a whole number of cycles long, and
// sparse high chimes from the pentatonic scale.
samples solar_system() {
  samples loop(k_loop, 0.0f);
  const int chords[4][4] = {
      {-19, -12, -7, -4}, {-23, -16, -11, -7}, {-28, -16, -12, -9}, {-21, -14, -9, -5}};
  const double span = k_score_seconds / 4;
  for (int c = 0; c < 4; ++c)
    for (int v = 0; v < 4; ++v)
      pad(loop, c * span, span + 6, note(chords[c][v] + 12), 0.16 - 0.02 * v, v, 6);
  const double drone = std::round(note(-19) * k_score_seconds) / k_score_seconds;
  samples d = silence(k_score_seconds);
  add_tone(
      d, 0, k_score_seconds, [=](double) { return drone; },
      [](double t) { return 0.08 + 0.03 * std::sin(2 * k_pi * 2 * t / k_score_seconds); }, 0.5);
  wrap_into(loop, 0, d);
  const int scale[] = {5, 8, 10, 12, 15, 17, 20};
  noise r(2026);
  for (double t = 1.5; t < k_score_seconds; t += r.uniform(2.5, 6.5))
    chime(loop, t, note(scale[std::size_t(r.uniform(0, 6.99))]), 0.05, 4.5);
  return loop;
}

// The start screen: a gentle, brighter arpeggio over a soft pad, changing chord every eight
// seconds, with the arpeggio's order drawn afresh for each bar.
samples start_screen() {
  samples loop(k_loop, 0.0f);
  const int chords[8][3] = {{-9, -5, -2}, {-4, 0, 3},  {-7, -3, 0}, {-2, 2, 5},
                            {-9, -5, -2}, {-5, -1, 2}, {-7, -3, 0}, {-4, -1, 3}};
  const double bar = k_score_seconds / 8;
  noise r(7);
  for (int c = 0; c < 8; ++c) {
    for (int v = 0; v < 3; ++v) pad(loop, c * bar, bar + 4, note(chords[c][v]), 0.09, v, 4);
    for (int step = 0; step < 16; ++step) {
      const int pick = int(r.uniform(0, 2.99));
      const int octave = step % 4 == 3 ? 12 : 0;
      chime(loop, c * bar + step * 0.5, note(chords[c][pick] + octave), 0.055, 2.5);
    }
  }
  return loop;
}

}  // namespace

samples make_score(std::string_view name) {
  samples s;
  if (name == sounds::score_solar_system)
    s = solar_system();
  else if (name == sounds::score_start)
    s = start_screen();
  else
    throw std::invalid_argument("no recipe for the score " + std::string(name));
  level(s, k_score_db);
  return s;
}

}  // namespace sc::soundgen
