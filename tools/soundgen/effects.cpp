// The effects: short, each with its own shape so a player can tell them apart blind, all
// levelled to the same loudness.
#include <cmath>
#include <map>
#include <stdexcept>

#include "game/sounds.hpp"
#include "sound_set.hpp"
#include "synth.hpp"

namespace sc::soundgen {

namespace {

double semitones(double f, double n) {
  return f * std::pow(2.0, n / 12.0);
}

// A soft tick: a quick pitch drop with a touch of noise, like a plastic key.
samples button(double from, double to) {
  samples s = silence(0.09);
  add_tone(
      s, 0, 0.09, [=](double t) { return to + (from - to) * std::exp(-t * 60); },
      [](double t) { return hit_envelope(t, 0.002, 45); }, 0.3);
  add_noise(
      s, 0, 0.02,
      [](double t) { return 0.3 * hit_envelope(t, 0.001, 200) * window(t, 0.02, 0.005); }, 7, 0.5);
  return s;
}

// A projectile leaving: a sweep whose direction tells what it will do to the body.
samples shot(double from, double to, double bright, double wobble) {
  const double len = 0.26;
  samples s = silence(len);
  add_tone(
      s, 0, len,
      [=](double t) {
        const double k = t / len;
        return (from * std::pow(to / from, k)) * (1 + wobble * std::sin(2 * k_pi * 28 * t));
      },
      [=](double t) { return hit_envelope(t, 0.006, 9); }, bright);
  return s;
}

// A body answering a hit: a springy glide up (swell) or down (shrink) with a slow vibrato and
// a short knock, voiced bright enough that a tablet's small speaker carries it.
samples hit(double from, double to) {
  const double len = 0.45;
  samples s = silence(len);
  add_tone(
      s, 0, len,
      [=](double t) {
        const double k = std::min(1.0, t / 0.3);
        return (from + (to - from) * k) * (1 + 0.03 * std::sin(2 * k_pi * 9 * t));
      },
      [=](double t) { return window(t, len, 0.05) * (1 - 0.5 * t / len); }, 0.5);
  add_tone(
      s, 0, 0.12, [=](double) { return from; },
      [](double t) { return 0.5 * hit_envelope(t, 0.003, 30) * window(t, 0.12, 0.03); }, 0.3);
  return s;
}

// Rising tone for a faster tier: the higher the tier, the higher and brighter.
samples faster(int tier) {
  const double base = semitones(392, 4.0 * tier), len = 0.3;
  samples s = silence(len);
  add_tone(
      s, 0, len, [=](double t) { return base * std::pow(1.5, t / len); },
      [=](double t) { return window(t, len, 0.04); }, 0.15 + 0.1 * tier);
  return s;
}

samples make(std::string_view name) {
  namespace n = sounds;
  if (name == n::button_press) return button(1500, 950);
  if (name == n::button_release) return button(800, 1150);
  if (name == n::shot_enlarge) return shot(280, 900, 0.5, 0);
  if (name == n::shot_shrink) return shot(900, 250, 0.5, 0);
  if (name == n::shot_info) return shot(1300, 1700, 0.05, 0.06);
  if (name == n::hit_enlarge) return hit(360, 720);
  if (name == n::hit_shrink) return hit(720, 300);
  if (name == n::hit_info) {
    samples s = silence(0.35);
    add_bell(s, 0, 0.35, 660, 0.5);
    add_bell(s, 0.06, 0.29, 990, 0.35);
    return s;
  }
  if (name == n::fact_panel) {
    // An upward major arpeggio: "something to read". Over within 0.4 s, when the fact's words
    // begin: a chime still ringing under the first word (often the body's name) hides it.
    samples s = silence(0.4);
    const double notes[] = {1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 3; ++i) add_bell(s, 0.06 * i, 0.4 - 0.06 * i, notes[i], 0.4);
    return s;
  }
  if (name == n::autopilot_engaged) {
    samples s = silence(0.42);
    for (int i = 0; i < 2; ++i)
      add_tone(
          s, 0.16 * i, 0.24, [=](double) { return i == 0 ? 440.0 : 659.3; },
          [](double t) { return window(t, 0.24, 0.02); }, 0.6);
    return s;
  }
  if (name == n::autopilot_arrived) {
    samples s = silence(0.8);
    add_bell(s, 0, 0.8, 784.0, 0.45);
    add_bell(s, 0.15, 0.65, 523.3, 0.5);
    return s;
  }
  for (int tier = 0; tier < int(n::time_faster.size()); ++tier)
    if (name == n::time_faster[std::size_t(tier)]) return faster(tier);
  if (name == n::time_halt) {
    // Winding down like a stopping motor, then a soft thump.
    const double len = 0.45;
    samples s = silence(len);
    add_tone(
        s, 0, len, [=](double t) { return 700 * std::pow(0.12, t / len); },
        [=](double t) { return window(t, len, 0.03); }, 0.5);
    add_tone(
        s, 0.3, 0.15, [](double) { return 80.0; },
        [](double t) { return hit_envelope(t, 0.004, 25) * window(t, 0.15, 0.03); });
    return s;
  }
  if (name == n::ufo_invisible) {
    // A shimmer that rises and thins out, as the ship fades from sight.
    const double len = 0.75;
    samples s = silence(len);
    for (int v = 0; v < 3; ++v)
      add_tone(
          s, 0, len,
          [=](double t) {
            return (600 + 400 * v) * std::pow(2.0, t / len) * (1 + 0.02 * std::sin(40 * t + v));
          },
          [=](double t) { return window(t, len, 0.12) * std::exp(-3 * t) / (1 + v); });
    return s;
  }
  if (name == n::ufo_captured) {
    // The tractor beam's warble, then a bright "got it".
    const double len = 0.8;
    samples s = silence(len);
    add_tone(
        s, 0, 0.5, [](double t) { return 220 + 330 * t + 40 * std::sin(2 * k_pi * 14 * t); },
        [](double t) { return window(t, 0.5, 0.03); }, 0.4);
    add_bell(s, 0.45, 0.35, 1318.5, 0.6);
    return s;
  }
  if (name == n::briefing) {
    // A radio call: three pips, the last one long, over a little static.
    samples s = silence(0.9);
    const double starts[] = {0, 0.16, 0.32}, lengths[] = {0.1, 0.1, 0.42};
    for (int i = 0; i < 3; ++i)
      add_tone(
          s, starts[i], lengths[i], [](double) { return 1046.5; },
          [=](double t) { return window(t, lengths[i], 0.01); }, 0.2);
    add_noise(
        s, 0, 0.9, [](double t) { return 0.08 * window(t, 0.9, 0.05); }, 11, 0.3);
    return s;
  }
  if (name == n::mission_done) {
    // A little fanfare, rising to the octave: "you did it".
    samples s = silence(0.9);
    const double notes[] = {784.0, 987.8, 1174.7, 1568.0};
    for (int i = 0; i < 4; ++i) add_bell(s, 0.11 * i, 0.9 - 0.11 * i, notes[i], 0.4);
    return s;
  }
  if (name == n::answer_right) {
    samples s = silence(0.5);
    add_bell(s, 0, 0.5, 1046.5, 0.45);
    add_bell(s, 0.12, 0.38, 1568.0, 0.45);
    return s;
  }
  if (name == n::answer_wrong) {
    // Two gentle notes stepping down: no buzzer.
    samples s = silence(0.5);
    for (int i = 0; i < 2; ++i)
      add_tone(
          s, 0.16 * i, 0.3, [=](double) { return i == 0 ? 587.3 : 493.9; },
          [](double t) { return window(t, 0.3, 0.03) * std::exp(-4 * t); }, 0.25);
    return s;
  }
  throw std::invalid_argument("no recipe for the sound " + std::string(name));
}

}  // namespace

samples make_effect(std::string_view name) {
  samples s = make(name);
  finish(s, k_effect_db);
  return s;
}

}  // namespace sc::soundgen
