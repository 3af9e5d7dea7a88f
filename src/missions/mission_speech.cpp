#include "missions/mission_speech.hpp"

namespace sc {

namespace {

// Ends a sentence that the file gave without a full stop, so the voice pauses before the next.
std::string sentence(const std::string& s) {
  if (s.empty()) return s;
  const char last = s.back();
  return last == '.' || last == '!' || last == '?' ? s : s + ".";
}

}  // namespace

std::string spoken_goal(const mission& m) {
  return "Your mission: " + sentence(m.goal);
}

std::string spoken_done(const mission& m) {
  return "Well done! You win a star. " + sentence(m.fact);
}

std::string spoken_question(const mission& m) {
  return sentence(m.question) + " One: " + sentence(m.answers[0]) +
         " Two: " + sentence(m.answers[1]) + " Three: " + sentence(m.answers[2]);
}

std::string spoken_verdict(const mission& m, int chosen) {
  const std::string head =
      chosen == m.right
          ? "Right! You win a star."
          : "Not quite. It is: " +
                sentence(m.answers[static_cast<std::size_t>(m.right < 0 ? 0 : m.right)]);
  return head + " " + sentence(m.why);
}

std::vector<std::string> spoken_texts(const mission& m) {
  std::vector<std::string> out = {spoken_goal(m), spoken_done(m), spoken_question(m)};
  for (int i = 0; i < 3; ++i) out.push_back(spoken_verdict(m, i));
  return out;
}

}  // namespace sc
