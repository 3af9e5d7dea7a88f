// The teacher's page's own copy of the game's mission reader, set link and result code, so
// the page checks a set with the very messages the game gives, makes the link the game reads
// and reads the codes the game shows. Each call answers one line of JSON, valid until the next.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "classroom/result_code.hpp"
#include "classroom/set_link.hpp"
#include "missions/mission_book.hpp"
#include "text/languages.hpp"

namespace {

std::string answer;

const char* give(const nlohmann::json& j) {
  answer = j.dump();
  return answer.c_str();
}

}  // namespace

extern "C" {

// The conditions, bodies and text limits a set may use, and the languages a link may choose.
EMSCRIPTEN_KEEPALIVE const char* sc_vocabulary() {
  nlohmann::json languages = nlohmann::json::array();
  for (const sc::language& l : sc::languages())
    languages.push_back({{"code", std::string(l.code)}, {"name", std::string(l.own_name)}});
  nlohmann::json checks = nlohmann::json::array();
  for (const sc::check_word& c : sc::check_words())
    checks.push_back({{"word", c.word}, {"bodies", c.bodies}, {"numeric", c.numeric}});
  return give({{"checks", checks},
               {"languages", languages},
               {"bodies", sc::body_names()},
               {"limits",
                {{"name", sc::k_name_chars},
                 {"goal", sc::k_goal_chars},
                 {"question", sc::k_question_chars},
                 {"answer", sc::k_answer_chars},
                 {"long", sc::k_long_chars},
                 {"missions", sc::k_level_missions}}}});
}

// The set read as the game reads my_missions.txt: its problems ("my_missions.txt:7: ..."), the
// levels and missions that load, the set's id and the value of its link's "set" field.
EMSCRIPTEN_KEEPALIVE const char* sc_check_set(const char* text) {
  const std::string t(text);
  sc::mission_book book;
  std::vector<std::string> problems;
  sc::read_missions(t, "my_missions.txt", book, problems);
  nlohmann::json levels = nlohmann::json::array();
  for (const sc::mission_level& l : book.levels) {
    nlohmann::json ms = nlohmann::json::array();
    for (int m : l.missions) {
      const sc::mission& x = book.missions[static_cast<std::size_t>(m)];
      ms.push_back({{"id", x.id}, {"name", x.name}, {"goal", x.goal}});
    }
    levels.push_back({{"title", l.title}, {"missions", ms}});
  }
  const bool too_big = t.size() > sc::k_link_text_bytes;
  return give({{"problems", problems},
               {"levels", levels},
               {"id", sc::set_id_text(sc::set_id(t))},
               {"link", too_big ? std::string() : sc::set_link_value(t)},
               {"tooLong", too_big}});
}

// A result code as typed or scanned: its set's id and each mission's mark (0 not done, 1 done,
// 2 right after a wrong first answer, 3 right first time), or ok false.
EMSCRIPTEN_KEEPALIVE const char* sc_read_code(const char* code) {
  const auto r = sc::read_result_code(code);
  if (!r) return give({{"ok", false}});
  nlohmann::json marks = nlohmann::json::array();
  for (sc::result_mark m : r->marks) marks.push_back(static_cast<int>(m));
  return give({{"ok", true},
               {"set", sc::set_id_text(r->set)},
               {"marks", marks},
               {"code", sc::result_code(*r)}});
}

// A link's set, as the game would open it: ok and the text, or the game's own reason.
EMSCRIPTEN_KEEPALIVE const char* sc_read_link(const char* link) {
  std::string text, why;
  const bool ok = sc::read_set_link(link, text, why);
  return give({{"ok", ok}, {"text", text}, {"why", why}});
}
}
