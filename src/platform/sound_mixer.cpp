#include "platform/sound_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {
constexpr float k_reading_gain = 0.9f;
constexpr float k_duck_step = 1.0f / (0.2f * float(sound_mixer::k_rate));
}  // namespace

sound_mixer::voice sound_mixer::start(const pcm* s) {
  if (s == nullptr || s->samples.empty()) return {};
  return {s->samples.data(), s->samples.size(), 0};
}

void sound_mixer::play_effect(const pcm& s) {
  if (!levels_.effects || s.samples.empty()) return;
  // A free voice if there is one, else the one started longest ago gives way.
  auto free = std::find_if(effects_.begin(), effects_.end(),
                           [](const voice& v) { return v.data == nullptr; });
  if (free == effects_.end()) {
    free = effects_.begin() + std::ptrdiff_t(next_voice_);
    next_voice_ = (next_voice_ + 1) % k_effect_voices;
  }
  *free = start(&s);
}

void sound_mixer::play_score(const pcm* s) {
  score_ = start(s);
}

void sound_mixer::play_reading(const pcm* s) {
  reading_ = start(s);
}

void sound_mixer::silence() {
  effects_.fill({});
  reading_ = {};
}

void sound_mixer::mix(std::int16_t* out, std::size_t frames) {
  const float master = float(std::clamp(levels_.master, 0.0, 1.0));
  const bool score_on = levels_.score && score_.data != nullptr;
  const bool reading_on = levels_.reading && reading_.data != nullptr;
  for (std::size_t i = 0; i < frames; ++i) {
    float v = 0;
    if (levels_.effects)
      for (voice& e : effects_) {
        if (e.data == nullptr) continue;
        v += float(e.data[e.pos]);
        if (++e.pos == e.size) e = {};
      }
    const float duck_target = reading_on ? k_duck_gain : 1.0f;
    duck_ += std::clamp(duck_target - duck_, -k_duck_step, k_duck_step);
    if (score_on) {
      v += duck_ * float(score_.data[score_.pos]);
      if (++score_.pos == score_.size) score_.pos = 0;  // the loop is seamless by design
    }
    if (reading_.data != nullptr) {
      if (reading_on) v += k_reading_gain * float(reading_.data[reading_.pos]);
      if (++reading_.pos == reading_.size) reading_ = {};
    }
    out[i] = std::int16_t(std::lround(std::clamp(v * master, -32767.0f, 32767.0f)));
  }
}

}  // namespace sc
