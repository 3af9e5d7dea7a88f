#include "classroom/set_link.hpp"

#include <zlib.h>

#include <array>

namespace sc {

namespace {

constexpr unsigned char k_version = 1;
constexpr std::size_t k_head = 5;  // the version, then the deflated bytes' CRC-32
constexpr char k_b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

const char* const k_damaged = "This link is damaged. Ask for the link again.";
const char* const k_too_long = "This link is too long to hold a mission set.";
const char* const k_not_set = "This link does not hold a mission set.";

std::uint32_t crc_of(const unsigned char* p, std::size_t n) {
  return static_cast<std::uint32_t>(crc32(0L, p, static_cast<uInt>(n)));
}

std::string base64url(const std::string& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += k_b64[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += k_b64[(acc << (6 - bits)) & 63];
  return out;
}

bool from_base64url(std::string_view s, std::string& out) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(k_b64[i])] = i;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : s) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  // What is left over must be the zero padding of the last character, and never a whole one.
  return bits < 6 && (acc & ((1u << bits) - 1)) == 0;
}

bool link_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '=' || c == '&';
}

}  // namespace

std::string set_link_value(std::string_view text) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  const std::uint32_t crc =
      crc_of(reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
  std::string bytes(1, static_cast<char>(k_version));
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xff);
  return base64url(bytes + packed);
}

const std::string* link_fields::find(std::string_view key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return &v;
  return nullptr;
}

bool read_link_fields(std::string_view link, link_fields& out, std::string& why) {
  out.fields.clear();
  if (link.size() > k_link_chars) {
    why = k_too_long;
    return false;
  }
  const std::size_t hash = link.find('#');
  std::string_view frag = hash == std::string_view::npos ? link : link.substr(hash + 1);
  for (char c : frag) {
    if (!link_char(c)) {
      why = k_damaged;
      return false;
    }
  }
  while (!frag.empty()) {
    const std::size_t amp = frag.find('&');
    const std::string_view part = frag.substr(0, amp);
    const std::size_t eq = part.find('=');
    if (eq == 0 || eq == std::string_view::npos) {
      if (!part.empty()) {
        why = k_damaged;
        return false;
      }
    } else {
      out.fields.emplace_back(std::string(part.substr(0, eq)), std::string(part.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    frag.remove_prefix(amp + 1);
  }
  return true;
}

bool read_set_value(std::string_view value, std::string& text, std::string& why) {
  text.clear();
  std::string bytes;
  if (value.size() > k_link_chars) {
    why = k_too_long;
    return false;
  }
  if (!from_base64url(value, bytes) || bytes.size() <= k_head) {
    why = k_damaged;
    return false;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (b[0] != k_version) {
    why = k_not_set;
    return false;
  }
  const std::uint32_t crc = (std::uint32_t{b[1]} << 24) | (std::uint32_t{b[2]} << 16) |
                            (std::uint32_t{b[3]} << 8) | std::uint32_t{b[4]};
  if (crc != crc_of(b + k_head, bytes.size() - k_head)) {
    why = k_damaged;
    return false;
  }
  // Inflated into a buffer one byte larger than any set may be: filling it is a refusal, so
  // a small link can never grow into a large one (a zip bomb).
  std::string out(k_link_text_bytes + 1, '\0');
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) {
    why = k_damaged;
    return false;
  }
  z.next_in = const_cast<Bytef*>(b + k_head);
  z.avail_in = static_cast<uInt>(bytes.size() - k_head);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const std::size_t made = z.total_out, left = z.avail_in;
  inflateEnd(&z);
  if (made > k_link_text_bytes) {
    why = k_too_long;
    return false;
  }
  if (rc != Z_STREAM_END || left != 0) {
    why = k_damaged;
    return false;
  }
  out.resize(made);
  if (out.find('\0') != std::string::npos) {
    why = k_not_set;
    return false;
  }
  text = std::move(out);
  return true;
}

bool read_set_link(std::string_view link, std::string& text, std::string& why) {
  link_fields f;
  if (!read_link_fields(link, f, why)) return false;
  const std::string* value = f.find("set");
  if (value == nullptr) {
    why = k_not_set;
    return false;
  }
  return read_set_value(*value, text, why);
}

std::uint32_t set_id(std::string_view text) {
  return crc_of(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string set_id_text(std::uint32_t id) {
  static constexpr char k_hex[] = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, id >>= 4) out[static_cast<std::size_t>(i)] = k_hex[id & 15];
  return out;
}

}  // namespace sc
