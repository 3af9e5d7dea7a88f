// The files read at start-up: the shipped missions load whole, a teacher's file in the
// per-user folder adds its levels after them, and a bad line there costs only its mission.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mission_play.hpp"

namespace sc {
namespace {

using testing::mission_play;

// Exercises the mission loader through a whole game: each case writes a my_missions.txt into a new
// game's data folder, starts the game, then looks at the mission book and the console. The file
// must be on disk before start(), since that is when it is read. The shipped missions are always
// loaded too, so teacher levels are found from index 3 on. Small builders supply the file
// contents, either the example teacher file or a generated mission in various encodings, and the
// last step of the encoding test starts a second game on the same folder.
std::string example(const std::string& name) {
  std::ifstream in(std::string(SC_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(mission_files, the_shipped_file_loads_whole_in_three_levels) {
  mission_play p;
  p.start();
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty console.
  EXPECT_TRUE(p.console.empty()) << p.console.front();
  const mission_book& book = desk(p.w()).book;
  ASSERT_EQ(book.levels.size(), 3u);
  for (const mission_level& l : book.levels) EXPECT_FALSE(l.missions.empty()) << l.title;
}

TEST(mission_files, a_teachers_file_adds_a_level_and_a_bad_line_costs_one_mission) {
  const std::string good = example("teacher/my_missions.txt");
  // A file that can't be opened makes example() return an empty string; stopping here keeps the
  // replace below from throwing on a failed find.
  ASSERT_NE(good.find("mission class_mars"), std::string::npos);
  struct teacher_case {
    std::string text;
    std::size_t missions;  // the teacher's that load
    std::string problem;   // the console line's end, empty for none
  };
  std::string misspelt = good;
  // 17 is the length of "check near Mars 8", and the replacement is equally long, so only the
  // body's name changes and the bad line keeps its number, 10.
  misspelt.replace(misspelt.find("check near Mars 8"), 17, "check near Mras 8");
  const teacher_case cases[] = {
      {good, 2, ""},
      {misspelt, 1, "my_missions.txt:10: no body is called \"Mras\""},
      {"mission red_spot\n", 0, "my_missions.txt:1: the id \"red_spot\" is taken"},
      {std::string(300 * 1024, 'x'), 0, "my_missions.txt (larger than"},
  };
  for (const teacher_case& c : cases) {
    mission_play p;
    {
      // The inner block closes the stream, which flushes the text to disk before start() reads it.
      // Binary mode keeps the bytes exactly as given on every platform.
      std::ofstream out(p.os.join(p.data.path, "my_missions.txt"), std::ios::binary);
      out << c.text;
    }
    p.start();
    const mission_book& book = desk(p.w()).book;
    std::size_t mine = 0;
    // rfind with position 0 can match only at the start, so this counts ids that begin with
    // "class_" and skips the shipped ones.
    for (const mission& m : book.missions) mine += m.id.rfind("class_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(mine, c.missions) << c.problem;
    EXPECT_EQ(book.levels.size(), c.missions > 0 ? 4u : 3u) << c.problem;
    if (c.missions > 0) {
      // The EXPECT above lets the test run on after a mismatch; this ASSERT stops it before
      // levels[3] is read out of range.
      ASSERT_EQ(book.levels.size(), 4u);
      EXPECT_EQ(book.levels[3].title, "Our class trip");
    }
    if (c.problem.empty()) {
      EXPECT_TRUE(p.console.empty()) << (p.console.empty() ? "" : p.console.front());
    } else {
      ASSERT_EQ(p.console.size(), 1u) << c.problem;
      EXPECT_EQ(p.console[0].rfind("missions: ", 0), 0u) << p.console[0];
      EXPECT_NE(p.console[0].find(c.problem), std::string::npos) << p.console[0];
    }
  }
}

// One whole mission in a level of its own, for files that differ in one line or one encoding.
std::string one_mission(const std::string& id, const std::string& name,
                        const std::string& extra = "") {
  // The id and name are spliced in as raw bytes, so the caller decides the encoding. The extra
  // text follows the "why" line and so still belongs to this mission, which is why a bad line
  // there costs it.
  return "level Class\nmission " + id + "\nname " + name +
         "\ngoal Fly to Mars\ncheck near Mars 8\ndone Mars is red.\n"
         "question Which is red?\nright Mars\nwrong Venus\nwrong Earth\nwhy Rust.\n" +
         extra;
}

std::string utf16(const std::u16string& s, bool big_endian) {
  // Starts with the byte-order mark, then writes each unit as two bytes: è (00E8) becomes E8 00 in
  // little-endian and 00 E8 in big-endian. Appending single chars keeps the zero bytes.
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : s) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += big_endian ? hi : lo;
    out += big_endian ? lo : hi;
  }
  return out;
}

TEST(mission_files, every_encoding_an_editor_saves_loads_and_a_star_won_there_is_kept) {
  const std::string name = "Visite à la planète Mars";  // 24 characters, 27 bytes
  const std::string latin1_name = "Visite \xE0 la plan\xE8te Mars";
  struct encoding_case {
    std::string bytes;
    std::string said;  // what the console says of the encoding, empty for nothing
  };
  std::u16string u16 =
      u"level Class\nmission plan\u00E8te\nname Visite \u00E0 la plan\u00E8te Mars\n"
      u"goal Fly to Mars\ncheck near Mars 8\ndone Mars is red.\n"
      u"question Which is red?\nright Mars\nwrong Venus\nwrong Earth\nwhy Rust.\n";
  // Both UTF-8 forms, with and without the mark, load silently; the other three load as well but
  // leave one console line naming the encoding assumed.
  const encoding_case cases[] = {
      {one_mission("planète", name), ""},
      {"\xEF\xBB\xBF" + one_mission("planète", name), ""},
      {one_mission("plan\xE8te", latin1_name), "is not UTF-8; read it as Windows-1252"},
      {utf16(u16, false), "is not UTF-8; read it as UTF-16"},
      {utf16(u16, true), "is not UTF-8; read it as UTF-16"},
  };
  for (const encoding_case& c : cases) {
    mission_play p;
    {
      std::ofstream out(p.os.join(p.data.path, "my_missions.txt"), std::ios::binary);
      out << c.bytes;
    }
    p.start();
    const mission_book& book = desk(p.w()).book;
    ASSERT_EQ(book.levels.size(), 4u)
        << c.said << ": " << (p.console.empty() ? "" : p.console.back());
    EXPECT_EQ(book.levels[3].title, "Class") << "a byte-order mark is not part of the first line";
    // index_of throws if the id is absent, so this also proves that the id was converted to UTF-8,
    // not just the name compared below.
    const int m = p.index_of("planète");
    EXPECT_EQ(book.missions[static_cast<std::size_t>(m)].name, name);
    if (c.said.empty()) {
      EXPECT_TRUE(p.console.empty()) << p.console.front();
    } else {
      ASSERT_EQ(p.console.size(), 1u);
      EXPECT_NE(p.console[0].find(c.said), std::string::npos) << p.console[0];
    }
    // Winning writes the id as UTF-8, and a new run gives the star back.
    award_stars(p.w(), m, k_star_answer);
    std::ifstream in(p.os.join(p.data.path, "stars.txt"), std::ios::binary);
    std::ostringstream stars;
    stars << in.rdbuf();
    EXPECT_NE(stars.str().find("\"planète\":2"), std::string::npos) << stars.str();
    mission_play next;
    // The second game needs both files from this folder: my_missions.txt to know the id again, and
    // stars.txt for its count.
    next.os.set_settings_dir(p.data.path);
    next.start();
    EXPECT_EQ(desk(next.w()).stars_of(next.index_of("planète")), k_star_answer);
  }
}

TEST(mission_files, limits_count_characters_and_bad_lines_are_quoted_short_and_harmless) {
  struct line_case {
    std::string text;
    bool loads;        // a bad line costs its mission
    std::string said;  // the console line holds this, empty for none
  };
  // Long enough to test the shortening of quotes, yet below the 300 KB that the teacher test sees
  // refused, so the complaint is about the line and not the file's size.
  const std::string long_key(200 * 1024, 'k');
  // The last two cases carry terminal control codes: ESC, and U+009B, the single-character form of
  // ESC [. Both must come out spelt as visible text. The U+009B literal is split because the 2
  // after it would otherwise be read as part of the hex escape.
  const line_case cases[] = {
      // 24 characters of 27 bytes fit a 24-character limit; 25 do not.
      {one_mission("trip", "Visite à la planète Mars"), true, ""},
      {one_mission("trip", "Visite à la planète Marss"), false,
       "name is longer than 24 characters"},
      {one_mission("trip", "Mars", long_key + " x\n"), false,
       "unknown line \"" + std::string(40, 'k') + "...\""},
      {one_mission("trip", "Mars", "\x1b[2J x\n"), false, "unknown line \"\\x1b[2J\""},
      {one_mission("trip", "Mars",
                   "\xc2\x9b"
                   "2J x\n"),
       false, "unknown line \"\\u009b2J\""},
  };
  for (const line_case& c : cases) {
    mission_play p;
    {
      std::ofstream out(p.os.join(p.data.path, "my_missions.txt"), std::ios::binary);
      out << c.text;
    }
    p.start();
    const mission_book& book = desk(p.w()).book;
    bool found = false;
    for (const mission& m : book.missions) found = found || m.id == "trip";
    EXPECT_EQ(found, c.loads) << c.said;
    if (c.said.empty()) {
      EXPECT_TRUE(p.console.empty()) << p.console.front();
      continue;
    }
    ASSERT_EQ(p.console.size(), 1u) << c.said;
    EXPECT_NE(p.console[0].find(c.said), std::string::npos) << p.console[0];
    // The 204,800-character key is quoted by its first 40 characters, so the whole line stays
    // short.
    EXPECT_LT(p.console[0].size(), 400u);
    for (char ch : p.console[0]) EXPECT_NE(ch, '\x1b') << "no escape reaches the terminal";
  }
}

}  // namespace
}  // namespace sc
