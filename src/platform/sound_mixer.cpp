#include "platform/sound_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {
constexpr float k_reading_gain = 0.9f;
constexpr float k_duck_step = 1.0f / (0.2f * float(sound_mixer::k_rate));
// The ducking starts this long before a waiting reading's words, so the score and a chime
// still ringing are down by the time the first word comes: that word is often the body's
// name, and a chime over it hides it.
constexpr std::size_t k_duck_lead = sound_mixer::k_rate / 5;
constexpr float k_score_step = 1.0f / float(sound_mixer::k_score_fade);
constexpr float k_reading_step = 1.0f / float(sound_mixer::k_reading_fade);
constexpr float k_effect_duck_step =
    (1.0f - sound_mixer::k_effect_duck_gain) / (0.2f * float(sound_mixer::k_rate));
// The limiter follows the loudest recent sample at once and lets go over about 150 ms: the
// attack can never let a peak through, and the slow release does not pump on a beat.
const float k_limiter_release = std::exp(-1.0f / (0.15f * float(sound_mixer::k_rate)));

// One sample of a looping voice, its position moved on.
float next_of_loop(const std::int16_t* data, std::size_t size, std::size_t& pos) {
  const float v = float(data[pos]);
  if (++pos == size) pos = 0;  // the loops are seamless by design
  return v;
}
}  // namespace

sound_mixer::voice sound_mixer::start(const pcm* s) {
  if (s == nullptr || s->samples.empty()) return {};
  return {s->samples.data(), s->samples.size(), 0};
}

void sound_mixer::play_effect(const pcm& s) {
  if (!levels_.effects || s.samples.empty()) return;
  // The same sound asked for again and again (taps on "i" as fast as a child can) never piles
  // up into a roar: beyond k_same_effects copies at once, the one furthest along gives way.
  // A quick repeat is heard at half strength: each tap is answered, the burst stays soft.
  voice* oldest_same = nullptr;
  std::size_t same = 0;
  float gain = 1;
  for (voice& v : effects_) {
    if (v.data != s.samples.data()) continue;
    if (v.pos < k_same_effect) return;
    ++same;
    if (v.pos < k_quick_repeat) gain = k_repeat_gain;
    if (oldest_same == nullptr || v.pos > oldest_same->pos) oldest_same = &v;
  }
  if (same >= k_same_effects) {
    *oldest_same = start(&s);
    oldest_same->gain = gain;
    return;
  }
  // A free voice if there is one, else the one started longest ago gives way.
  auto free = std::find_if(effects_.begin(), effects_.end(),
                           [](const voice& v) { return v.data == nullptr; });
  if (free == effects_.end()) {
    free = effects_.begin() + std::ptrdiff_t(next_voice_);
    next_voice_ = (next_voice_ + 1) % k_effect_voices;
  }
  *free = start(&s);
  free->gain = gain;
}

void sound_mixer::play_score(const pcm* s) {
  old_score_ = score_;
  old_score_gain_ = score_gain_;
  score_ = start(s);
  score_gain_ = 0;
}

void sound_mixer::play_reading(const pcm* s, std::size_t delay) {
  // Only words already heard fade out; a reading still waiting is dropped unheard.
  if (reading_.data != nullptr && reading_delay_ == 0) {
    old_reading_ = reading_;
    old_reading_gain_ = 1;
  }
  reading_ = start(s);
  reading_delay_ = reading_.data != nullptr ? delay : 0;
}

void sound_mixer::drop_waiting_reading() {
  if (reading_delay_ == 0) return;
  reading_ = {};
  reading_delay_ = 0;
}

void sound_mixer::silence() {
  effects_.fill({});
  reading_ = {};
  reading_delay_ = 0;
  old_reading_ = {};
  old_score_ = {};
  score_gain_ = 0;  // back from the background, the score fades in again
}

float sound_mixer::limit(float v) {
  limiter_env_ = std::max(std::fabs(v), limiter_env_ * k_limiter_release);
  return limiter_env_ > k_ceiling ? v * (k_ceiling / limiter_env_) : v;
}

void sound_mixer::mix(std::int16_t* out, std::size_t frames) {
  const float master = float(std::clamp(levels_.master, 0.0, 1.0));
  const bool score_on = levels_.score;
  for (std::size_t i = 0; i < frames; ++i) {
    if (reading_delay_ > 0) --reading_delay_;
    const bool words = levels_.reading && reading_.data != nullptr && reading_delay_ == 0;
    const bool words_due =
        levels_.reading && reading_.data != nullptr && reading_delay_ <= k_duck_lead;
    const float duck_target = words_due ? k_duck_gain : 1.0f;
    duck_ += std::clamp(duck_target - duck_, -k_duck_step, k_duck_step);
    const float effect_target = words_due ? k_effect_duck_gain : 1.0f;
    effect_duck_ +=
        std::clamp(effect_target - effect_duck_, -k_effect_duck_step, k_effect_duck_step);
    float effects = 0;
    if (levels_.effects)
      for (voice& e : effects_) {
        if (e.data == nullptr) continue;
        effects += e.gain * float(e.data[e.pos]);
        if (++e.pos == e.size) e = {};
      }
    float v = effect_duck_ * effects;
    if (score_.data != nullptr) {
      score_gain_ = std::min(1.0f, score_gain_ + k_score_step);
      const float s = score_gain_ * next_of_loop(score_.data, score_.size, score_.pos);
      if (score_on) v += duck_ * s;
    }
    if (old_score_.data != nullptr) {
      old_score_gain_ -= k_score_step;
      const float s =
          old_score_gain_ * next_of_loop(old_score_.data, old_score_.size, old_score_.pos);
      if (score_on) v += duck_ * s;
      if (old_score_gain_ <= 0) old_score_ = {};
    }
    if (old_reading_.data != nullptr) {
      old_reading_gain_ -= k_reading_step;
      if (levels_.reading)
        v += k_reading_gain * old_reading_gain_ * float(old_reading_.data[old_reading_.pos]);
      if (++old_reading_.pos == old_reading_.size || old_reading_gain_ <= 0) old_reading_ = {};
    }
    if (reading_.data != nullptr && reading_delay_ == 0) {
      if (words) v += k_reading_gain * float(reading_.data[reading_.pos]);
      if (++reading_.pos == reading_.size) reading_ = {};
    }
    out[i] = std::int16_t(std::lround(limit(v * master)));
    peak_ = std::max(peak_, std::abs(int(out[i])));
  }
}

}  // namespace sc
