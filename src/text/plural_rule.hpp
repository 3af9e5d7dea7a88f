// The plural rule of a gettext catalogue: the C expression of n from its Plural-Forms header
// (e.g. "n==1 ? 0 : 1", Polish's three forms, Arabic's six), compiled once and then evaluated
// for each count without allocating.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class plural_rule {
 public:
  // English's rule (one for n == 1, else other) until a header replaces it.
  plural_rule();
  // Reads a header's "nplurals=N; plural=EXPR;"; false (rule unchanged, reason in `error`)
  // when it is malformed.
  bool parse(std::string_view header, std::string& error);
  int forms() const { return forms_; }
  // The form for count n, kept within 0 .. forms()-1.
  int form(std::int64_t n) const;

 private:
  struct node {
    char op = 0;  // 'n', '#' (number), '?', or an operator: | & = ! < > l g + - * / % ~ (not)
    std::int64_t value = 0;
    int a = -1, b = -1, c = -1;
  };
  std::int64_t eval(int i, std::int64_t n) const;
  std::vector<node> nodes_;
  int root_ = 0;
  int forms_ = 2;
};

}  // namespace sc
