// Reading mission files: a whole entry loads with its checks; each kind of bad entry is left
// out with one line naming the file and the line, and the entries around it still load.
#include <gtest/gtest.h>

#include "missions/mission_book.hpp"

namespace sc {
namespace {

constexpr const char* k_good = R"(level Warm up
mission first
name First
goal Go to Mars
check near Mars 8
check fact_shown Venus/Uranus
check bigger Moon Earth
check time_run 365.5
check time_back 0
check autopilot_to halley
check time_stopped
check ufo_caught 2
done Mars has two moons.
question Which planet is red?
wrong Venus
right Mars
wrong Earth
why Rust in its dust makes Mars red.
)";

// A whole mission around one changed line, to show each fault on its own.
std::string with(const std::string& from, const std::string& to) {
  // Only the first match is replaced. If the wanted text is not in the entry, the test is marked
  // as failed and the entry comes back unchanged, since replacing at npos would throw.
  std::string s = k_good;
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(mission_book, a_whole_entry_loads_with_its_steps_in_order) {
  mission_book book;
  std::vector<std::string> problems;
  read_missions(k_good, "m.txt", book, problems);
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(book.missions.size(), 1u);
  const mission& m = book.missions[0];
  EXPECT_EQ(m.goal, "Go to Mars");
  // Answers keep the order of the file and count from 0: Venus, Mars, Earth, so the right one is
  // 1.
  EXPECT_EQ(m.right, 1);
  EXPECT_EQ(m.answers[2], "Earth");
  // One step for each check line, in file order, so steps[3] is time_run and steps[7] is
  // ufo_caught.
  ASSERT_EQ(m.steps.size(), 8u);
  EXPECT_EQ(m.steps[0].kind, condition_kind::near);
  EXPECT_EQ(m.steps[0].number, 8);
  // Two bodies may share one word with a slash, as here, or stand as two words, as for bigger
  // below. Both end up as two entries in bodies.
  EXPECT_EQ(m.steps[1].bodies, (std::vector<std::string>{"Venus", "Uranus"}));
  EXPECT_EQ(m.steps[2].bodies, (std::vector<std::string>{"Moon", "Earth"}));
  EXPECT_EQ(m.steps[3].number, 365.5);
  EXPECT_EQ(m.steps[4].kind, condition_kind::time_back);
  // The short name in the file is stored as the body's full name.
  EXPECT_EQ(m.steps[5].bodies, std::vector<std::string>{"Halley's Comet"});
  EXPECT_EQ(m.steps[7].number, 2);
  ASSERT_EQ(book.levels.size(), 1u);
  EXPECT_EQ(book.levels[0].title, "Warm up");
}

TEST(mission_book, each_bad_entry_is_one_line_naming_file_and_line) {
  struct bad_case {
    std::string text;
    std::string line;  // "file:line: ..." prefix expected
  };
  const std::string long_goal(60, 'x');
  const bad_case cases[] = {
      {with("check near Mars 8", "check nearr Mars 8"), "m.txt:5: unknown condition"},
      {with("check near Mars 8", "check near Vulcan 8"), "m.txt:5: no body is called"},
      {with("check near Mars 8", "check near Mars"), "m.txt:5: near takes 2"},
      {with("check near Mars 8", "check near Mars -1"), "m.txt:5: \"-1\" is not a number"},
      {with("check near Mars 8", "check near Mars 8x"), "m.txt:5: \"8x\" is not a number"},
      {with("check near Mars 8", "check near Mars 0x10"), "m.txt:5: \"0x10\" is not a number"},
      {with("check near Mars 8", "check near Mars 1e3"), "m.txt:5: \"1e3\" is not a number"},
      {with("check near Mars 8", "check near Mars ."), "m.txt:5: \".\" is not a number"},
      {with("check bigger Moon Earth", "check bigger Moon/Earth Mars"), "m.txt:7: no body"},
      {with("goal Go to Mars", "goal " + long_goal), "m.txt:4: goal is longer"},
      {with("goal Go to Mars", "goal"), "m.txt:4: goal needs a text"},
      {with("name First", "name First\nname Again"), "m.txt:4: name is given twice"},
      {with("wrong Earth", "right Earth"), "m.txt:17: only one answer is right"},
      {with("wrong Earth", "wrong Earth\nwrong Pluto"), "m.txt:18: a question has three"},
      {with("wrong Earth\n", ""), "m.txt:2: mission first has no one right and two wrong"},
      {with("why Rust in its dust makes Mars red.\n", ""), "m.txt:2: mission first has no why"},
      {with("done Mars has two moons.\n", ""), "m.txt:2: mission first has no done"},
      {with("name First\n", ""), "m.txt:2: mission first has no name"},
      {with("mission first", "mission two words"), "m.txt:2: a mission needs one id word"},
      {with("mission first", "missoin first"), "m.txt:2: \"missoin\" outside a mission"},
      {with("question Which planet is red?", "colour red"), "m.txt:14: unknown line \"colour\""},
  };
  for (const bad_case& c : cases) {
    mission_book book;
    std::vector<std::string> problems;
    // The bad entry sits between two good ones, which both still load.
    const std::string text = c.text + with("mission first", "mission after");
    // The changed entry comes first, so its line numbers are those of the entry alone.
    read_missions(text, "m.txt", book, problems);
    ASSERT_FALSE(problems.empty()) << c.line;
    // rfind from position 0 can match only at the very start, so this is a prefix test. Only the
    // first message is compared, as one fault may bring others after it: once "missoin" opens no
    // mission, the lines below it have none to belong to.
    EXPECT_EQ(problems[0].rfind(c.line, 0), 0u) << problems[0] << "\n  wanted " << c.line;
    bool after = false;
    for (const mission& m : book.missions) after = after || m.id == "after";
    EXPECT_TRUE(after) << c.line;
  }
}

TEST(mission_book, ids_stay_unique_over_files_and_levels_stay_short) {
  mission_book book;
  std::vector<std::string> problems;
  // The order of reading decides who keeps an id: the file read first holds "first", and the later
  // one is refused.
  read_missions(k_good, "shipped.txt", book, problems);
  // A teacher's file: no level line, one id already taken.
  read_missions(with("level Warm up\n", ""), "mine.txt", book, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "mine.txt:1: the id \"first\" is taken");
  EXPECT_EQ(book.missions.size(), 1u);
  EXPECT_EQ(book.levels.size(), 1u);  // the file's own level, left empty, is dropped

  // Each copy loses its own level line, so all seven missions fall under "Lots". Their ids run
  // from m0 to m6, which leaves the size of the level as the only fault.
  std::string many = "level Lots\n";
  for (int i = 0; i < 7; ++i)
    many += with("level Warm up\nmission first", "mission m" + std::to_string(i));
  mission_book big;
  // The list still holds the message about mine.txt.
  problems.clear();
  read_missions(many, "big.txt", big, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("at most 6 missions"), std::string::npos) << problems[0];
  // The first six stay; only the seventh is left out.
  EXPECT_EQ(big.missions.size(), 6u);
}

// Capitals do not matter and an underscore may stand for a space. An empty result means no body
// was found, which is also the answer to a partial name such as "Halley's".
TEST(mission_book, bodies_read_as_a_teacher_may_write_them) {
  const std::pair<const char*, const char*> names[] = {
      {"moon", "Moon"}, {"HALLEY", "Halley's Comet"}, {"halleys_comet", "Halley's Comet"},
      {"Halley's", ""}, {"makemake", "Makemake"},     {"Vulcan", ""},
  };
  for (const auto& [written, body] : names) EXPECT_EQ(body_named(written), body) << written;
}

}  // namespace
}  // namespace sc
