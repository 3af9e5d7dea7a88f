#include "classroom/result_code.hpp"

namespace sc {

namespace {

constexpr char k_letters[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int k_data_letters = 10;  // 50 bits: 32 of the set, 3 of the count, 12 of marks, 3 zero

int letter_value(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i)
    if (k_letters[i] == c) return i;
  return -1;
}

// Luhn's algorithm over base 32: any one wrong letter, and any two neighbours swapped, fail it.
int check_value(const int* v, int n) {
  int sum = 0;
  bool twice = true;
  for (int i = n - 1; i >= 0; --i, twice = !twice) {
    int a = v[i] * (twice ? 2 : 1);
    a = a / 32 + a % 32;
    sum += a;
  }
  return (32 - sum % 32) % 32;
}

}  // namespace

std::string result_code(const set_result& r) {
  std::uint64_t bits = r.set;
  const std::size_t n = r.marks.size() < k_result_missions ? r.marks.size() : k_result_missions;
  bits = (bits << 3) | n;
  for (std::size_t i = 0; i < k_result_missions; ++i)
    bits = (bits << 2) | (i < n ? static_cast<std::uint64_t>(r.marks[i]) & 3 : 0);
  bits <<= 3;
  int v[k_data_letters + 1];
  for (int i = k_data_letters - 1; i >= 0; --i, bits >>= 5) v[i] = static_cast<int>(bits & 31);
  v[k_data_letters] = check_value(v, k_data_letters);
  std::string out;
  for (int i = 0; i <= k_data_letters; ++i) {
    if (i == 4 || i == 8) out += '-';
    out += k_letters[v[i]];
  }
  return out;
}

std::optional<set_result> read_result_code(std::string_view typed) {
  int v[k_data_letters + 1];
  int n = 0;
  if (typed.size() > 32) return std::nullopt;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    const int x = letter_value(c);
    if (x < 0 || n > k_data_letters) return std::nullopt;
    v[n++] = x;
  }
  if (n != k_data_letters + 1 || check_value(v, k_data_letters) != v[k_data_letters])
    return std::nullopt;
  std::uint64_t bits = 0;
  for (int i = 0; i < k_data_letters; ++i) bits = (bits << 5) | static_cast<std::uint64_t>(v[i]);
  if ((bits & 7) != 0) return std::nullopt;  // the spare bits of a later kind of code
  bits >>= 3;
  std::uint64_t marks = bits & 0xfff;
  const std::size_t count = (bits >> 12) & 7;
  if (count > k_result_missions) return std::nullopt;
  set_result r;
  r.set = static_cast<std::uint32_t>(bits >> 15);
  for (std::size_t i = 0; i < k_result_missions; ++i) {
    const auto m = static_cast<result_mark>((marks >> (2 * (k_result_missions - 1 - i))) & 3);
    if (i < count)
      r.marks.push_back(m);
    else if (m != result_mark::not_done)
      return std::nullopt;
  }
  return r;
}

}  // namespace sc
