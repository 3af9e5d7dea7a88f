// A result code as a QR code (Nayuki's qrcodegen, error correction level M) for the result
// card: the runs of dark modules, row by row, that a card draws as bars.
#pragma once

#include <string_view>
#include <vector>

namespace sc {

struct qr_run {
  int row, column, length;  // in modules, from the code's top left (without its quiet zone)
};

struct qr_picture {
  int size = 0;  // modules on a side
  std::vector<qr_run> dark;
};

// Empty (size 0) for a text no QR code holds.
qr_picture result_qr(std::string_view text);

}  // namespace sc
