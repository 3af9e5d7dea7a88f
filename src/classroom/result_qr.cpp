#include "classroom/result_qr.hpp"

#include <qrcodegen.hpp>
#include <string>

namespace sc {

qr_picture result_qr(std::string_view text) {
  qr_picture out;
  // A result code is at most a few dozen letters, far below what a code holds, so the
  // library's one refusal (data too long) cannot come from one.
  if (text.empty() || text.size() > 64) return out;
  const std::string t(text);
  const qrcodegen::QrCode qr =
      qrcodegen::QrCode::encodeText(t.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
  out.size = qr.getSize();
  for (int y = 0; y < out.size; ++y) {
    for (int x = 0; x < out.size;) {
      if (!qr.getModule(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < out.size && qr.getModule(x, y)) ++x;
      out.dark.push_back({y, start, x - start});
    }
  }
  return out;
}

}  // namespace sc
