/*
 * Turns the text of mission files into levels and missions, line by line, and notes what it could
 * not use. read_missions feeds numbered lines to a reader, which gathers one mission at a time and
 * moves it into the book when the next "level" or "mission" line, or the end of the text, closes
 * it. Check lines go through parse_condition, whose table of condition words also feeds
 * check_words, so a form built on that list matches what is read here. Several files can be read
 * into one book in turn: ids already in it count as taken, and level and mission indexes go on
 * from its current sizes.
 */
#include "missions/mission_book.hpp"
#include "missions/console_quote.hpp"
#include "text/string_helpers.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_set>

namespace sc {

namespace {

// The order is what body_names hands out. The spellings are the ones conditions store, so they
// have to equal the planet_name of the bodies in the game.
constexpr const char* k_body_names[] = {
    "Sun",    "Mercury", "Venus", "Earth",    "Moon",   "Mars", "Jupiter", "Saturn",
    "Uranus", "Neptune", "Pluto", "Makemake", "Haumea", "Eris", "Ceres",   "Halley's Comet"};

// Letters and digits only, lower case: "Halley's_Comet" and "halleys comet" read alike.
std::string folded(std::string_view s) {
  // The casts to unsigned char matter: isalnum and tolower are undefined for negative values,
  // which bytes of UTF-8 letters can be where char is signed.
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words are views into `s`, so the text has to outlive them. A run of spaces counts as one
// gap, and blank text gives an empty list.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Plain decimals only ("8", "365", "0.5"): every build then reads a file the same way, and
// strtod (the browser's library has no from_chars for reals) sees nothing it could take
// otherwise, such as hex or an exponent.
std::optional<double> number(std::string_view s) {
  // A sign, a second point or a letter refuses the whole word. "5." and ".5" pass, while "." alone
  // fails for want of a digit.
  bool digit = false, point = false;
  for (char c : s) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit || s.size() > 32) return std::nullopt;
  // strtod needs a terminating zero, which a view into the middle of a line does not have, hence
  // the copy.
  const std::string text(s);
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

struct condition_word {
  const char* word;
  condition_kind kind;
  int bodies;    // body arguments: 0, 1 (with "/" for any of several) or 2
  bool numeric;  // a number follows the bodies
};
// A new condition needs its row here, its condition_kind and its case in condition_holds. The two
// columns of arguments drive both the word count and the parsing below.
constexpr condition_word k_conditions[] = {
    {"near", condition_kind::near, 1, true},
    {"fact_shown", condition_kind::fact_shown, 1, false},
    {"bigger", condition_kind::bigger, 2, false},
    {"time_run", condition_kind::time_run, 0, true},
    {"time_back", condition_kind::time_back, 0, true},
    {"autopilot_to", condition_kind::autopilot_to, 1, false},
    {"time_stopped", condition_kind::time_stopped, 0, false},
    {"ufo_caught", condition_kind::ufo_caught, 0, true},
};

// A check line's words after "check"; an empty string when it reads, else what is wrong.
std::string parse_condition(const std::vector<std::string_view>& w, condition& out) {
  // w[0] is the word "check" itself, so the condition stands at w[1] and its arguments start at
  // w[2].
  const condition_word* c = nullptr;
  for (const condition_word& k : k_conditions)
    if (w.size() > 1 && w[1] == k.word) c = &k;
  if (c == nullptr)
    return w.size() < 2 ? "a check needs a condition" : "unknown condition " + console_quote(w[1]);
  // "check near Mars 3" wants 2 + 1 + 1 = 4 words; "check bigger Mars Venus" wants 2 + 2 + 0 = 4;
  // "check time_stopped" wants 2. The message subtracts the 2 again, to speak of the arguments
  // alone.
  const std::size_t want = 2 + static_cast<std::size_t>(c->bodies) + (c->numeric ? 1 : 0);
  if (w.size() != want)
    return std::string(c->word) + " takes " + std::to_string(want - 2) + " value(s)";
  out.kind = c->kind;
  for (int b = 0; b < c->bodies; ++b) {
    // A failure further on can leave `out` partly filled, so the caller has to drop the condition
    // when a message comes back.
    std::string_view arg = w[2 + static_cast<std::size_t>(b)];
    // Several bodies, any of which will do: "Venus/Uranus".
    while (true) {
      // The slash splits a name only for conditions with one body. For "Venus/Uranus" it is at 5:
      // "Venus" is stored, six characters are dropped, and "Uranus" ends the loop. In "bigger" the
      // two places are compared with each other, so each must be a single body, and "Venus/Mars"
      // there is refused as an unknown name.
      const std::size_t slash = c->bodies == 1 ? arg.find('/') : std::string_view::npos;
      const std::string_view one = arg.substr(0, slash);
      const std::string body = body_named(one);
      // An empty part, as after the slash in "Venus/", ends here too, because body_named gives an
      // empty name for it.
      if (body.empty()) return "no body is called " + console_quote(one);
      out.bodies.push_back(body);
      if (slash == std::string_view::npos) break;
      arg.remove_prefix(slash + 1);
    }
  }
  if (c->numeric) {
    const auto v = number(w.back());
    if (!v || *v < 0) return console_quote(w.back()) + " is not a number of 0 or more";
    out.number = *v;
  }
  return {};
}

// One file's reading: the mission being built, and whether it has already gone wrong.
class reader {
 public:
  reader(const std::string& file, mission_book& book, std::vector<std::string>& problems)
      : file_(file), book_(book), problems_(problems) {
    // Ids key the saved stars, so one used by an earlier file is refused in this one as well.
    for (const mission& m : book.missions) ids_.insert(m.id);
  }

  // Handles one line by its first word. "level" and "mission" are understood anywhere; the other
  // words need an open mission.
  void line(int n, std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.front() == '#') return;
    const std::size_t gap = text.find_first_of(" \t");
    const std::string_view key = text.substr(0, gap);
    const std::string_view rest =
        gap == std::string_view::npos ? std::string_view{} : trimmed(text.substr(gap));
    if (key == "level") {
      // The mission before this line has to be closed while level_ still points at its own level.
      finish();
      if (rest.empty()) return problem(n, "a level needs a title");
      if (utf8_length(rest) > k_goal_chars) return problem(n, "the level's title is too long");
      book_.levels.push_back({std::string(rest), {}});
      level_ = static_cast<int>(book_.levels.size()) - 1;
      return;
    }
    if (key == "mission") {
      finish();
      // Opened before the id is checked: if the id is refused, the mission's remaining lines are
      // passed over quietly instead of being reported one by one as outside a mission.
      open_ = true;
      bad_ = false;
      at_ = n;
      m_ = mission{};
      if (rest.empty() || words(rest).size() != 1) return fail(n, "a mission needs one id word");
      // An id enters ids_ when its mission is kept, in finish(), so a mission that was refused
      // leaves its id free for a later one.
      if (ids_.count(std::string(rest)) != 0)
        return fail(n, "the id " + console_quote(rest) + " is taken");
      m_.id = std::string(rest);
      return;
    }
    if (!open_) return problem(n, console_quote(key) + " outside a mission");
    // One mistake is reported per mission. After it the lines are skipped until the next "mission"
    // or "level".
    if (bad_) return;
    if (key == "check") {
      condition c;
      const std::string why = parse_condition(words(text), c);
      if (!why.empty()) return fail(n, why);
      m_.steps.push_back(std::move(c));
      return;
    }
    if (key == "motions") {
      if (rest != "real") return fail(n, "motions takes the word real");
      m_.real_motions = true;
      return;
    }
    // Words that carry a single text share one set of rules: where the text goes, and how many
    // characters (not bytes) it may have. "done" fills the member called fact.
    struct field {
      const char* key;
      std::string* into;
      std::size_t limit;
    };
    const field fields[] = {{"name", &m_.name, k_name_chars},
                            {"goal", &m_.goal, k_goal_chars},
                            {"done", &m_.fact, k_long_chars},
                            {"question", &m_.question, k_question_chars},
                            {"why", &m_.why, k_long_chars}};
    for (const field& f : fields) {
      if (key != f.key) continue;
      // A filled member means the word came before; this works because an empty text is refused
      // just below.
      if (!f.into->empty()) return fail(n, std::string(f.key) + " is given twice");
      if (rest.empty()) return fail(n, std::string(f.key) + " needs a text");
      if (utf8_length(rest) > f.limit)
        return fail(
            n, std::string(f.key) + " is longer than " + std::to_string(f.limit) + " characters");
      *f.into = std::string(rest);
      return;
    }
    if (key == "right" || key == "wrong") {
      if (answers_ == 3) return fail(n, "a question has three answers");
      if (rest.empty()) return fail(n, "an answer needs a text");
      if (utf8_length(rest) > k_answer_chars)
        return fail(n,
                    "the answer is longer than " + std::to_string(k_answer_chars) + " characters");
      if (key == "right") {
        // The right answer is remembered by its place in the file: for wrong, right, wrong,
        // answers_ is 1 at the second line, so right becomes 1.
        if (m_.right >= 0) return fail(n, "only one answer is right");
        m_.right = answers_;
      }
      m_.answers[static_cast<std::size_t>(answers_++)] = std::string(rest);
      return;
    }
    fail(n, "unknown line " + console_quote(key));
  }

  // Closes the mission being read: kept if whole, else reported at its first line.
  void finish() {
    // Safe to call with nothing open, as for the first mission of a file or two "level" lines in a
    // row.
    if (!open_) return;
    open_ = false;
    // The count is reset before the early return, so a mission given up halfway does not pass its
    // answers on to the next one.
    const int answers = answers_;
    answers_ = 0;
    if (bad_) return;
    // Names the first thing missing, in this order. Three answers without a right one fail too, as
    // right is then still -1.
    std::string missing;
    if (m_.name.empty())
      missing = "name";
    else if (m_.goal.empty())
      missing = "goal";
    else if (m_.steps.empty())
      missing = "check";
    else if (m_.fact.empty())
      missing = "done";
    else if (m_.question.empty())
      missing = "question";
    else if (answers < 3 || m_.right < 0)
      missing = "one right and two wrong answers";
    else if (m_.why.empty())
      missing = "why";
    if (!missing.empty()) return problem(at_, "mission " + m_.id + " has no " + missing);
    if (level_ < 0) {
      // A file of missions without a level line gets one of its own.
      book_.levels.push_back({"More missions", {}});
      level_ = static_cast<int>(book_.levels.size()) - 1;
    }
    mission_level& lv = book_.levels[static_cast<std::size_t>(level_)];
    // Counted here rather than at the "mission" line, so missions that were refused take no place:
    // six whole ones fit and the seventh is reported.
    if (lv.missions.size() >= k_level_missions)
      return problem(at_, "a level holds at most " + std::to_string(k_level_missions) +
                              " missions: start a new level for " + m_.id);
    m_.level = level_;
    ids_.insert(m_.id);
    // The size before the push_back is the index the mission is about to get, so these two lines
    // must stay in this order.
    lv.missions.push_back(static_cast<int>(book_.missions.size()));
    book_.missions.push_back(std::move(m_));
  }

  // Levels of this file that no mission made it into are dropped.
  void drop_empty_levels(std::size_t first) {
    // Moves the kept levels down over the empty ones. With `first` 2, level 2 empty and level 3 in
    // use, the missions of level 3 are told they are in level 2, the level moves there, and the
    // list is cut to 3. Levels below `first` belong to earlier files and stay put.
    std::size_t keep = first;
    for (std::size_t i = first; i < book_.levels.size(); ++i) {
      if (book_.levels[i].missions.empty()) continue;
      for (int m : book_.levels[i].missions)
        book_.missions[static_cast<std::size_t>(m)].level = static_cast<int>(keep);
      // The test avoids moving a level onto itself, which could leave it emptied.
      if (keep != i) book_.levels[keep] = std::move(book_.levels[i]);
      ++keep;
    }
    book_.levels.resize(keep);
  }

 private:
  void problem(int n, const std::string& what) {
    problems_.push_back(file_ + ":" + std::to_string(n) + ": " + what);
  }
  // Unlike problem(), this also gives up the mission being read.
  void fail(int n, const std::string& what) {
    problem(n, what);
    bad_ = true;
  }

  const std::string& file_;
  mission_book& book_;
  std::vector<std::string>& problems_;
  std::unordered_set<std::string> ids_;
  mission m_;
  // -1 until the file has a level of its own, so its missions do not land in the last level of
  // another file.
  int level_ = -1;
  int answers_ = 0;
  // Line of the open mission's "mission" word, where finish() reports what is missing.
  int at_ = 0;
  bool open_ = false, bad_ = false;
};

}  // namespace

std::string body_named(std::string_view written) {
  const std::string w = folded(written);
  // Nothing but signs or spaces folds to nothing and has to stop here as no body.
  if (w.empty()) return {};
  // Short forms the folded comparison below would miss, since the full name folds to
  // "halleyscomet".
  if (w == "halley" || w == "comet") return "Halley's Comet";
  for (const char* name : k_body_names)
    if (folded(name) == w) return name;
  return {};
}

std::vector<check_word> check_words() {
  std::vector<check_word> out;
  for (const condition_word& c : k_conditions) out.push_back({c.word, c.bodies, c.numeric});
  return out;
}

std::vector<std::string> body_names() {
  return {std::begin(k_body_names), std::end(k_body_names)};
}

void read_missions(std::string_view text, const std::string& file, mission_book& book,
                   std::vector<std::string>& problems) {
  // Taken before reading, so that the clean-up at the end touches this file's levels alone.
  const std::size_t first_level = book.levels.size();
  reader r(file, book, problems);
  int n = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Numbers start at 1, as editors show them. Without a further line break `end` is npos, and
    // substr then gives the rest of the text.
    r.line(++n, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // The last mission has no later line to close it. Empty levels are dropped after this, or the
  // level of a file's sole mission would still look empty.
  r.finish();
  r.drop_empty_levels(first_level);
}

}  // namespace sc
