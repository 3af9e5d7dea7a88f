// Speech packed as Ogg Opus: decoded whole when the reading is asked for (as a Vorbis file is),
// never in the audio callback, then brought from 48 kHz to the mixer's rate.
#include <opusfile.h>

#include <memory>
#include <vector>

#include "platform/sound_decode.hpp"
#include "platform/sound_resample.hpp"

namespace sc {

namespace {

// Longer than any reading by far; a file claiming more is not one of ours.
constexpr ogg_int64_t k_longest = 48000ll * 600;

struct opus_closer {
  void operator()(OggOpusFile* f) const { op_free(f); }
};

}  // namespace

bool is_ogg_opus(std::string_view b) {
  // The first page of an Ogg stream is 28 bytes of header, then the codec's own header packet.
  return b.size() >= 36 && b.substr(0, 4) == "OggS" && b.substr(28, 8) == "OpusHead";
}

std::optional<pcm> decode_ogg_opus(std::string_view b, std::string& why) {
  int err = 0;
  std::unique_ptr<OggOpusFile, opus_closer> f(
      op_open_memory(reinterpret_cast<const unsigned char*>(b.data()), b.size(), &err));
  if (!f) {
    why = "not a readable Ogg Opus file";
    return std::nullopt;
  }
  if (op_channel_count(f.get(), -1) != 1) {
    why = "Ogg Opus file not mono";
    return std::nullopt;
  }
  const ogg_int64_t total = op_pcm_total(f.get(), -1);
  if (total < 0 || total > k_longest) {
    why = "Ogg Opus file of no readable length";
    return std::nullopt;
  }
  std::vector<float> at_48k(static_cast<std::size_t>(total));
  std::size_t got = 0;
  while (got < at_48k.size()) {
    const int n = op_read_float(f.get(), at_48k.data() + got, int(at_48k.size() - got), nullptr);
    if (n == OP_HOLE) continue;  // a lost page: the words around it still play
    if (n < 0) {
      why = "Ogg Opus file damaged";
      return std::nullopt;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  at_48k.resize(got);
  pcm out;
  resample_48k_to_mixer(at_48k, out.samples);
  return out;
}

}  // namespace sc
