/*
 * Replaces the book's English in place, looking each text up by an id built from its level's
 * number or its mission's id, with the text itself as the fallback.
 */
#include "missions/mission_translation.hpp"

#include <string>
#include <utility>

namespace sc {

void translate_missions(mission_book& book, const catalogue& c) {
  if (c.empty()) return;
  const auto put = [&](const std::string& id, std::string& text) {
    const std::string_view t = c.text(id, text);
    // A view still pointing at the text itself brings nothing new, so no copy is made.
    if (t.data() != text.data()) text = std::string(t);
  };
  for (std::size_t l = 0; l < book.levels.size(); ++l) {
    // Ids count from 1, so levels[0] is level.1.
    put("level." + std::to_string(l + 1), book.levels[l].title);
  }
  for (mission& m : book.missions) {
    const std::string id = "mission." + m.id + ".";
    for (auto [field, name] : {std::pair{&m.name, "name"},
                               {&m.goal, "goal"},
                               {&m.fact, "done"},
                               {&m.question, "question"},
                               {&m.why, "why"}})
      put(id + name, *field);
    for (std::size_t a = 0; a < m.answers.size(); ++a)
      put(id + "answer" + std::to_string(a + 1), m.answers[a]);
  }
}

}  // namespace sc
