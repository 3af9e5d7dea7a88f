#include "platform/sound_decode.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace sc {

namespace {

std::uint32_t le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}

}  // namespace

std::optional<pcm> decode_wav(std::string_view b, std::string& why) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    why = "not a WAV file";
    return std::nullopt;
  }
  bool format_ok = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const std::size_t size = le(b, at + 4, 4), body = at + 8;
    if (size > b.size() - body) break;
    if (id == "fmt " && size >= 16) {
      format_ok = le(b, body, 2) == 1 && le(b, body + 2, 2) == 1 &&
                  le(b, body + 4, 4) == std::uint32_t(sound_mixer::k_rate) &&
                  le(b, body + 14, 2) == 16;
    } else if (id == "data" && format_ok) {
      pcm out;
      out.samples.resize(size / 2);
      std::memcpy(out.samples.data(), b.data() + body, out.samples.size() * 2);
      return out;
    }
    at = body + size + (size & 1);
  }
  why = format_ok ? "WAV file without samples" : "WAV file not 16-bit mono at 22050 Hz";
  return std::nullopt;
}

std::optional<pcm> decode_ogg(std::string_view b, std::string& why) {
  if (is_ogg_opus(b)) return decode_ogg_opus(b, why);
  if (b.size() > std::size_t(INT_MAX)) {
    why = "Ogg file too large";
    return std::nullopt;
  }
  int channels = 0, rate = 0;
  short* data = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                              int(b.size()), &channels, &rate, &data);
  if (frames < 0 || data == nullptr) {
    why = "not a readable Ogg Vorbis file";
    return std::nullopt;
  }
  pcm out;
  if (channels == 1 && rate == sound_mixer::k_rate)
    out.samples.assign(data, data + frames);
  else
    why = "Ogg file not mono at 22050 Hz";
  std::free(data);
  if (!why.empty()) return std::nullopt;
  return out;
}

}  // namespace sc
