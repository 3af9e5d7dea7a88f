/*
 * Compiles the plural expression of a Plural-Forms header into a small tree and evaluates it for
 * each count. Parsing goes down one function per precedence level, and every operator adds a node
 * that names its operands by index in one vector. Evaluation walks the tree from the root, and the
 * result is then forced into the range of forms. A new tree replaces the old one only after the
 * whole header has been accepted.
 */
#include "text/plural_rule.hpp"

#include <cctype>
#include <cstdlib>

namespace sc {

namespace {

// A recursive-descent reader of C's precedence levels as gettext uses them.
struct reader {
  std::string_view s;
  std::size_t i = 0;
  bool failed = false;

  void skip() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0) ++i;
  }
  // Skips spaces even when the token does not match, but moves past the token only on a match.
  bool take(std::string_view t) {
    skip();
    if (s.substr(i, t.size()) != t) return false;
    i += t.size();
    return true;
  }
};

}  // namespace

// Goes through the same parser as a real header, so nodes_ is filled before form() can be called.
plural_rule::plural_rule() {
  std::string unused;
  parse("nplurals=2; plural=n != 1;", unused);
}

bool plural_rule::parse(std::string_view header, std::string& error) {
  const std::size_t np = header.find("nplurals=");
  // The search starts after "nplurals=", so the two fields must come in that order.
  const std::size_t pl = header.find("plural=", np == std::string_view::npos ? 0 : np + 9);
  if (np == std::string_view::npos || pl == std::string_view::npos) {
    error = "Plural-Forms needs nplurals= and plural=";
    return false;
  }
  // Three characters are enough for the permitted range; text that is not a number reads as 0 and
  // is refused below.
  const int forms = std::atoi(std::string(header.substr(np + 9, 3)).c_str());
  if (forms < 1 || forms > 6) {
    error = "nplurals must be 1 to 6";
    return false;
  }
  std::string_view expr = header.substr(pl + 7);
  if (const std::size_t semi = expr.find(';'); semi != std::string_view::npos)
    expr = expr.substr(0, semi);

  // Children are added before their parent, so "n%10==1" becomes n, 10, %, 1, = at indices 0 to 4
  // with the root at 4. Indices stay valid when the vector grows, where pointers would not.
  std::vector<node> nodes;
  reader r{expr};
  // Levels from loosest to tightest; each returns the index of its node.
  struct levels {
    reader& r;
    std::vector<node>& nodes;
    int add(node n) {
      nodes.push_back(n);
      return static_cast<int>(nodes.size()) - 1;
    }
    int ternary() {
      const int cond = logical_or();
      if (!r.take("?")) return cond;
      // Both branches read a full ternary, so chains group to the right: "a ? 0 : b ? 1 : 2" tests
      // b only when a is zero.
      const int yes = ternary();
      if (!r.take(":")) r.failed = true;
      const int no = ternary();
      return add({'?', 0, cond, yes, no});
    }
    int binary(int (levels::*next)(),
               std::initializer_list<std::pair<std::string_view, char>> ops) {
      int left = (this->*next)();
      for (bool more = true; more && !r.failed;) {
        more = false;
        for (auto [text, op] : ops) {
          r.skip();
          // "<" must not swallow the first character of "<=".
          if (r.s.substr(r.i, text.size()) != text) continue;
          if (text.size() == 1 && r.i + 1 < r.s.size() && r.s[r.i + 1] == '=' &&
              (text == "<" || text == ">" || text == "!"))
            continue;
          r.i += text.size();
          const int right = (this->*next)();
          // The result so far becomes the left operand, which groups to the left: 10-2-3 is
          // (10-2)-3, or 5.
          left = add({op, 0, left, right, -1});
          more = true;
          break;
        }
      }
      return left;
    }
    int logical_or() { return binary(&levels::logical_and, {{"||", '|'}}); }
    int logical_and() { return binary(&levels::equality, {{"&&", '&'}}); }
    int equality() { return binary(&levels::relation, {{"==", '='}, {"!=", '!'}}); }
    int relation() {
      return binary(&levels::additive, {{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}});
    }
    int additive() { return binary(&levels::multiplicative, {{"+", '+'}, {"-", '-'}}); }
    int multiplicative() { return binary(&levels::unary, {{"*", '*'}, {"/", '/'}, {"%", '%'}}); }
    int unary() {
      // Logical not is stored as '~' because '!' already stands for "!=" in a node.
      if (r.take("!")) return add({'~', 0, unary(), -1, -1});
      if (r.take("(")) {
        const int inner = ternary();
        if (!r.take(")")) r.failed = true;
        return inner;
      }
      r.skip();
      if (r.i < r.s.size() && r.s[r.i] == 'n') {
        ++r.i;
        return add({'n', 0, -1, -1, -1});
      }
      if (r.i < r.s.size() && std::isdigit(static_cast<unsigned char>(r.s[r.i])) != 0) {
        std::int64_t v = 0;
        // The bound keeps the literal within 64 bits. Digits beyond it stay unread, and the
        // expression is then refused.
        while (r.i < r.s.size() && std::isdigit(static_cast<unsigned char>(r.s[r.i])) != 0 &&
               v < 1000000000)
          v = v * 10 + (r.s[r.i++] - '0');
        return add({'#', v, -1, -1, -1});
      }
      r.failed = true;
      // A dummy node gives the callers a valid index while they unwind; the failure flag discards
      // the tree at the end.
      return add({'#', 0, -1, -1, -1});
    }
  } l{r, nodes};
  const int root = l.ternary();
  r.skip();
  // Unread text counts as an error too: "n 2" parses n and stops before the 2.
  if (r.failed || r.i != expr.size()) {
    error = "cannot read the plural expression \"" + std::string(expr) + "\"";
    return false;
  }
  nodes_ = std::move(nodes);
  root_ = root;
  forms_ = forms;
  return true;
}

std::int64_t plural_rule::eval(int i, std::int64_t n) const {
  const node& d = nodes_[static_cast<std::size_t>(i)];
  switch (d.op) {
    case 'n':
      return n;
    case '#':
      return d.value;
    // This and the two logical operators evaluate only the operands they need, as C does; the
    // remaining operators evaluate both sides first.
    case '?':
      return eval(d.a, n) != 0 ? eval(d.b, n) : eval(d.c, n);
    case '~':
      return eval(d.a, n) == 0 ? 1 : 0;
    case '|':
      return (eval(d.a, n) != 0 || eval(d.b, n) != 0) ? 1 : 0;
    case '&':
      return (eval(d.a, n) != 0 && eval(d.b, n) != 0) ? 1 : 0;
    default:
      break;
  }
  const std::int64_t a = eval(d.a, n), b = eval(d.b, n);
  switch (d.op) {
    case '=':
      return a == b;
    case '!':
      return a != b;
    case '<':
      return a < b;
    case '>':
      return a > b;
    case 'l':
      return a <= b;
    case 'g':
      return a >= b;
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      // Division or remainder by zero gives 0, so a translator's expression cannot stop the
      // program here.
      return b == 0 ? 0 : a / b;
    case '%':
      return b == 0 ? 0 : a % b;
    default:
      return 0;
  }
}

int plural_rule::form(std::int64_t n) const {
  // A negative count uses the form of its size: -1 is treated as 1. A result outside the range,
  // such as 3 with nplurals=3, falls back to form 0.
  const std::int64_t f = eval(root_, n < 0 ? -n : n);
  return f < 0 || f >= forms_ ? 0 : static_cast<int>(f);
}

}  // namespace sc
