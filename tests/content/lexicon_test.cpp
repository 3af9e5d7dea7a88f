// The pronunciation lexicon: what it does to a text before the voice gets it, and, for every
// shipped entry, that espeak-ng says the spoken form as the entry records and the written form
// otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <filesystem>

#include "soundgen/lexicon.hpp"
#include "soundgen/sound_set.hpp"
#include "test_world.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

using soundgen::apply_lexicon;
using soundgen::lexicon;

lexicon shipped(const std::string& code = "en") {
  lexicon lex;
  std::string error;
  EXPECT_TRUE(soundgen::load_lexicon(
      std::string(SC_CONTENT_SOURCE_DIR) + "/text/lexicon_" + code + ".txt", lex, error))
      << error;
  return lex;
}

// espeak-ng's phonemes for a text, in the voice the readings use. The text goes through a file
// of our own: nothing of it reaches a shell.
std::string phonemes(const std::string& text, const std::string& voice = "en-gb") {
  testing::temp_dir dir;
  const std::string file = dir.path + "/text.txt";
  std::ofstream(file, std::ios::binary) << text;
  const std::string command = "espeak-ng -v " + voice + "+robosoft -q -x -f '" + file + "' 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return "(espeak-ng did not start)";
  std::string out;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), int(buf.size()), p) != nullptr) out += buf.data();
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

TEST(lexicon, a_text_is_given_to_the_voice_with_names_units_capitals_and_years_mended) {
  const lexicon lex = shipped();
  struct row {
    const char* text;
    const char* spoken;
  };
  for (const row& r : {
           row{"Haumea has two moons.", "[[haUm'eI@]] has two moons."},
           row{"the Kuiper Belt", "the Kyper Belt"},
           row{"about 11 kg on Mercury", "about 11 kilograms on Mercury"},
           row{"more than 2,000 km/h.", "more than 2,000 kilometres an hour."},
           row{"one astronomical unit (AU).", "one astronomical unit (A.U.)."},
           row{"say Uranus as YOOR-uh-nus, with", "say Uranus as [[j'U@r@n@s]], with"},
           // Capitals are words, not letters; the lexicon's own capitals stay its own.
           row{"LET US GO. IT IS THE UFOS.", "let us go. it is the UFOs."},
           row{"OPERATION H.E.A.L. GOES ON", "operation H.E.A.L. goes on"},
           // Years are said as years; figures and later years are left to the voice.
           row{"on 13 March 1781, from", "on 13 March 17 81, from"},
           row{"between 1969 and 1972.", "between 19 69 and 19 72."},
           row{"in 1600 and 1905", "in 16 hundred and 19 oh 5"},
           row{"about 2,300 x 1,700 km, 1.1400 or 2005", "about 2,300 x 1,700 km, 1.1400 or 2005"},
           // Whole words only: a name inside another word is not touched.
           row{"Haumeas and kgs", "Haumeas and kgs"},
       })
    EXPECT_EQ(apply_lexicon(lex, r.text), r.spoken) << r.text;
}

// Every language's lexicon, each spoken in its own language's voice.
TEST(lexicon, every_entry_is_said_as_it_records_and_is_needed) {
  int files = 0;
  for (const language& l : languages()) {
    const std::string code(l.code);
    if (!std::filesystem::exists(std::string(SC_CONTENT_SOURCE_DIR) + "/text/lexicon_" + code +
                                 ".txt"))
      continue;
    SCOPED_TRACE(code);
    ++files;
    const lexicon lex = shipped(code);
    ASSERT_FALSE(lex.entries.empty());
    for (const soundgen::lexicon_entry& e : lex.entries) {
      EXPECT_EQ(phonemes(e.spoken, std::string(l.voice)), e.phonemes)
          << e.written << " spoken as " << e.spoken;
      EXPECT_NE(phonemes(e.written, std::string(l.voice)), e.phonemes)
          << e.written << ": the voice says it right alone";
    }
  }
  EXPECT_GT(files, 1);
}

// Another language keeps its own years and figures; only its units change, and a French
// figure's no-break spaces close up so the voice reads one number, not two.
TEST(lexicon, another_language_is_given_its_own_words_and_whole_figures) {
  struct row {
    const char* code;
    const char* text;
    const char* spoken;
  };
  for (const row& r : {
           row{"fr", "environ 5\u00A0500\u00A0°C, à plus de 2\u00A0000\u00A0km/h\u00A0!",
               "environ 5500 degrés Celsius, à plus de 2000 kilomètres à l'heure !"},
           row{"de", "Am 13. März 1781 flog es 2.000 km/h, 30 kg.",
               "Am 13. März 1781 flog es 2.000 Kilometer pro Stunde, 30 Kilogramm."},
           row{"es", "unos 464 °C, a 12.100 km", "unos 464 grados Celsius, a 12.100 kilómetros"},
           // Capitals are words here too (the UFO messages); a name's initials stay.
           row{"fr", "NOTRE RADAR MONTRE : H.E.A.L. CONTINUE",
               "notre radar montre : H.E.A.L. continue"},
       })
    EXPECT_EQ(soundgen::spoken_in_language(shipped(r.code), r.text), r.spoken) << r.text;
}

TEST(lexicon, a_damaged_line_is_refused_with_its_number) {
  testing::temp_dir dir;
  const std::string file = dir.path + "/lexicon.txt";
  for (const char* bad : {"# fine\nHaumea | how may uh\n", "x | y | z | w\n", "x |  | z\n"}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
    lexicon lex;
    lex.entries.push_back({"kept", "kept", "kept"});
    std::string error;
    EXPECT_FALSE(soundgen::load_lexicon(file, lex, error)) << bad;
    EXPECT_NE(error.find("line "), std::string::npos) << error;
    EXPECT_EQ(lex.entries.size(), 1u) << "a refused file leaves the lexicon as it was";
  }
}

}  // namespace
}  // namespace sc
