// Brings speech decoded at 48 kHz (Opus always decodes at that rate) down to the mixer's rate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sc {

// A windowed-sinc low-pass at about 10 kHz, then every 320/147th sample: nothing above the
// mixer's half rate folds back into the words. Samples outside [-1, 1] are held at full scale.
// `out` is resized to the output's length (input length * 147 / 320).
void resample_48k_to_mixer(std::span<const float> in, std::vector<std::int16_t>& out);

}  // namespace sc
