#include "missions/mission_speech.hpp"

#include "text/catalogue.hpp"

namespace sc {

namespace {

// Ends a sentence that the file gave without a full stop, so the voice pauses before the next.
std::string sentence(const std::string& s) {
  if (s.empty()) return s;
  const char last = s.back();
  return last == '.' || last == '!' || last == '?' ? s : s + ".";
}

}  // namespace

// The words around the mission's own texts go through the catalogue too, so a reading is all
// in one language; with English they are the same bytes as ever, and so are the recordings.
std::string spoken_goal(const mission& m) {
  return fill(tr("speech.goal", "Your mission: %s"), {sentence(m.goal)});
}

std::string spoken_done(const mission& m) {
  return fill(tr("speech.done", "Well done! You win a star. %s"), {sentence(m.fact)});
}

std::string spoken_question(const mission& m) {
  return fill(tr("speech.question", "%s One: %s Two: %s Three: %s"),
              {sentence(m.question), sentence(m.answers[0]), sentence(m.answers[1]),
               sentence(m.answers[2])});
}

std::string spoken_verdict(const mission& m, int chosen) {
  if (chosen == m.right)
    return fill(tr("speech.right", "Right! You win a star. %s"), {sentence(m.why)});
  return fill(
      tr("speech.not_quite", "Not quite. It is: %s %s"),
      {sentence(m.answers[static_cast<std::size_t>(m.right < 0 ? 0 : m.right)]), sentence(m.why)});
}

std::vector<std::string> spoken_texts(const mission& m) {
  std::vector<std::string> out = {spoken_goal(m), spoken_done(m), spoken_question(m)};
  for (int i = 0; i < 3; ++i) out.push_back(spoken_verdict(m, i));
  return out;
}

}  // namespace sc
