// The generated sounds as the build left them: each effect short, below -1 dBFS, silent at
// both ends and as loud as the rest; the scores long, softer and seamless; and one recording
// for every fact and story text, named after the text, with none left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "combat/facts/fun_fact_catalogue.hpp"
#include "game/sounds.hpp"
#include "missions/mission_speech.hpp"
#include "missions/mission_translation.hpp"
#include "platform/reading_name.hpp"
#include "platform/sound_decode.hpp"
#include "soundgen/loudness.hpp"
#include "test_world.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

namespace fs = std::filesystem;
using soundgen::to_db;

std::string content() {
  const char* env = std::getenv("SC_CONTENT");
  return env != nullptr ? std::string(env) + "/" : std::string(SC_CONTENT_DIR) + "/";
}

std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<float> as_floats(const pcm& p) {
  std::vector<float> out;
  for (std::int16_t v : p.samples) out.push_back(float(v) / 32768.0f);
  return out;
}

std::vector<float> load(const std::string& file) {
  std::string why;
  const std::string bytes = read_all(content() + file);
  std::optional<pcm> p = file.ends_with(".ogg") ? decode_ogg(bytes, why) : decode_wav(bytes, why);
  EXPECT_TRUE(p.has_value()) << file << ": " << why;
  return p ? as_floats(*p) : std::vector<float>{};
}

constexpr int k_rate = sound_mixer::k_rate;

// What a tablet's small speaker leaves of a sound: little below about 500 Hz. A second-order
// Butterworth high-pass at 500 Hz stands for it.
std::vector<float> through_small_speaker(const std::vector<float>& in) {
  const double w = std::tan(3.14159265358979323846 * 500.0 / k_rate), q = std::sqrt(0.5);
  const double n = 1 / (1 + w / q + w * w);
  const double b0 = n, b1 = -2 * n, b2 = n, a1 = 2 * (w * w - 1) * n, a2 = (1 - w / q + w * w) * n;
  std::vector<float> out(in.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const double y = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = in[i], y2 = y1, y1 = y;
    out[i] = float(y);
  }
  return out;
}

double small_speaker_loss_db(const std::vector<float>& s) {
  return to_db(soundgen::gated_rms(s, k_rate)) -
         to_db(soundgen::gated_rms(through_small_speaker(s), k_rate));
}

TEST(generated_sounds, a_tablets_small_speaker_still_carries_every_score_and_effect) {
  // Energy between 300 Hz and 3 kHz, where such a speaker plays, keeps each sound within 8 dB
  // of what a good speaker gives (speech itself loses about 1.5 dB).
  std::vector<std::string> files;
  for (std::string_view name : sounds::effects)
    files.push_back("sounds/" + std::string(name) + ".ogg");
  for (std::string_view name : sounds::scores)
    files.push_back("sounds/" + std::string(name) + ".ogg");
  for (const std::string& f : files) EXPECT_LT(small_speaker_loss_db(load(f)), 8.0) << f;
}

TEST(generated_sounds, the_score_loops_never_dip_far_below_their_own_level) {
  // The loudness over 400 ms windows across the whole loop stays within 6 dB of its median:
  // no voices beating in step into a hole every few seconds.
  for (std::string_view name : sounds::scores) {
    const std::vector<float> s = load("sounds/" + std::string(name) + ".ogg");
    const std::size_t window = k_rate * 4 / 10;
    std::vector<double> levels;
    for (std::size_t i = 0; i + window <= s.size(); i += window / 2) {
      double e = 0;
      for (std::size_t j = i; j < i + window; ++j) e += double(s[j]) * s[j];
      levels.push_back(10 * std::log10(std::max(e / double(window), 1e-18)));
    }
    ASSERT_GT(levels.size(), 100u) << name;
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    EXPECT_GT(sorted.front(), median - 6.0)
        << name << ": a dip of " << median - sorted.front() << " dB";
  }
}

TEST(generated_sounds, effects_are_short_clean_at_the_ends_below_minus_one_dbfs_and_matched) {
  std::vector<double> loudness;
  for (std::string_view name : sounds::effects) {
    const std::vector<float> s = load("sounds/" + std::string(name) + ".ogg");
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_LT(double(s.size()) / k_rate, 1.0) << name;
    EXPECT_LT(to_db(soundgen::peak(s)), -1.0) << name;
    // A click is a jump out of or into silence: each end is silent for its first and last
    // quarter millisecond, so the sound fades in and out rather than starting on a step.
    EXPECT_LT(soundgen::edge_level(s, k_rate / 4000, false), 0.005) << name;
    EXPECT_LT(soundgen::edge_level(s, k_rate / 4000, true), 0.005) << name;
    loudness.push_back(to_db(soundgen::gated_rms(s, k_rate)));
  }
  const auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LT(*hi - *lo, 3.0) << "loudest " << *hi << " dB, quietest " << *lo << " dB";
}

TEST(generated_sounds, effects_are_distinct) {
  std::set<std::vector<float>> seen;
  for (std::string_view name : sounds::effects)
    EXPECT_TRUE(seen.insert(load("sounds/" + std::string(name) + ".ogg")).second) << name;
}

TEST(generated_sounds, scores_loop_seamlessly_for_a_minute_well_under_the_effects) {
  const double effect = to_db(soundgen::gated_rms(load("sounds/snd_button_press.ogg"), k_rate));
  for (std::string_view name : sounds::scores) {
    const std::vector<float> s = load("sounds/" + std::string(name) + ".ogg");
    ASSERT_GT(s.size(), std::size_t(60 * k_rate)) << name;
    EXPECT_LT(to_db(soundgen::peak(s)), -1.0) << name;
    EXPECT_LT(to_db(soundgen::gated_rms(s, k_rate)), effect - 10) << name;
    // The step from the last sample back to the first is no bigger than the loop's own
    // steps from one sample to the next (the 99.9th percentile of them).
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000),
                     steps.end());
    const float typical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), typical) << name;
  }
}

TEST(generated_sounds, every_fact_story_and_mission_text_has_its_recording_and_no_other) {
  fun_fact_catalogue facts;
  std::string error;
  ASSERT_TRUE(facts.load(content() + "text/facts.txt", error)) << error;
  std::set<std::string> wanted;
  for (const std::string& key : facts.keys()) {
    const std::string* entry = facts.entry(key);
    const long n = long(std::count(entry->begin(), entry->end(), '|')) - 1;
    for (long i = 0; i < n; ++i) {
      const std::string file = reading_file(*facts.get(key, i));
      wanted.insert(fs::path(file).filename().string());
      ASSERT_TRUE(fs::is_regular_file(content() + file)) << key << " fact " << i;
    }
  }
  EXPECT_GT(wanted.size(), 100u);
  // The game's own missions, read aloud from their goal to their verdict.
  std::ifstream in(content() + "text/missions.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  mission_book book;
  std::vector<std::string> problems;
  read_missions(text, "missions.txt", book, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_FALSE(book.missions.empty());
  for (const mission& m : book.missions)
    for (const std::string& t : spoken_texts(m)) {
      const std::string file = reading_file(t);
      wanted.insert(fs::path(file).filename().string());
      EXPECT_TRUE(fs::is_regular_file(content() + file)) << m.id << ": " << t;
    }
  std::set<std::string> present;
  for (const auto& e : fs::directory_iterator(content() + "readings"))
    if (e.is_regular_file()) present.insert(e.path().filename().string());
  EXPECT_EQ(present, wanted);
  // A sample recording decodes to speech of a sensible length.
  const std::vector<float> one = load("readings/" + *wanted.begin());
  EXPECT_GT(one.size(), std::size_t(k_rate));
  EXPECT_GT(to_db(soundgen::gated_rms(one, k_rate)), -30.0);
}

TEST(generated_sounds, readings_are_opus_under_full_scale_faded_at_both_ends) {
  // The voice is brought under -3 dBFS before it is packed; what the codec adds on top stays
  // clear of full scale, and each end fades over 10 ms rather than starting on a step. Every
  // English reading, and every tenth of each other language's in its folder (the same script
  // packs them all; decoding them all would take a minute).
  std::size_t count = 0, others = 0;
  double loudest = -100;
  for (const auto& e : fs::recursive_directory_iterator(content() + "readings")) {
    if (!e.is_regular_file()) continue;
    const std::string file = fs::relative(e.path(), content()).generic_string();
    const bool english = e.path().parent_path() == fs::path(content() + "readings");
    if (!english && others++ % 10 != 0) continue;
    const std::string bytes = read_all(content() + file);
    EXPECT_TRUE(is_ogg_opus(bytes)) << file;
    const std::vector<float> s = load(file);
    ASSERT_GT(s.size(), std::size_t(k_rate / 2)) << file;
    const double peak = to_db(soundgen::peak(s));
    EXPECT_LT(peak, -1.0) << file;
    loudest = std::max(loudest, peak);
    EXPECT_LT(soundgen::edge_level(s, k_rate / 1000, false), 0.01) << file;
    EXPECT_LT(soundgen::edge_level(s, k_rate / 1000, true), 0.01) << file;
    ++count;
  }
  EXPECT_GT(count, 100u);
  std::cout << count << " readings, the loudest sample at " << loudest << " dBFS\n";
}

TEST(generated_sounds, a_damaged_opus_reading_is_refused_with_a_reason) {
  fs::path first;
  for (const auto& e : fs::directory_iterator(content() + "readings"))
    if (e.is_regular_file()) first = e.path();
  const std::string good = read_all(first.string());
  struct row {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  for (std::size_t i = 200; i < flipped.size(); i += 97) flipped[i] = char(flipped[i] ^ 0x5a);
  const row rows[] = {
      {"only the first page", good.substr(0, 47)},
      {"the header pages and nothing more", good.substr(0, 120)},
      {"its packets scrambled", flipped},
      {"half of it", good.substr(0, good.size() / 2)},
  };
  for (const row& r : rows) {
    std::string why;
    // Whatever it gives back is speech-length and in range, or nothing with a reason.
    std::optional<pcm> p = decode_ogg(r.bytes, why);
    if (p) {
      EXPECT_LE(p->samples.size(), std::size_t(20 * k_rate)) << r.what;
    } else {
      EXPECT_FALSE(why.empty()) << r.what;
    }
  }
  std::string why;
  EXPECT_FALSE(decode_ogg(good.substr(0, 40), why)) << "a header cut short";
  EXPECT_NE(why.find("Opus"), std::string::npos) << why;
}

// Every other language reads its own texts in its own voice, from a folder of its own: each
// translated fact and story, and each mission sentence with its words around it translated
// too. A language without a voice a listener can follow has no folder at all.
TEST(generated_sounds, every_language_with_a_voice_has_a_recording_of_each_of_its_texts) {
  fun_fact_catalogue facts;
  std::string error;
  ASSERT_TRUE(facts.load(content() + "text/facts.txt", error)) << error;
  std::ifstream in(content() + "text/missions.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  mission_book book;
  std::vector<std::string> problems;
  read_missions(text, "missions.txt", book, problems);
  ASSERT_FALSE(book.missions.empty());
  int voiced = 0;
  for (const language& l : languages()) {
    if (l.code == english().code) continue;
    const std::string code(l.code);
    SCOPED_TRACE(code);
    const fs::path folder = content() + "readings/" + code;
    // The settings card says "no voice", and the game stays silent, exactly when there are no
    // recordings: a language recorded but marked silent was never heard.
    EXPECT_EQ(l.readings, !l.voice.empty());
    if (l.voice.empty()) {
      EXPECT_FALSE(fs::exists(folder)) << "a language without a voice stays silent";
      continue;
    }
    ++voiced;
    catalogue c;
    ASSERT_TRUE(c.load(read_all(content() + "po/" + code + ".po"), error)) << error;
    set_current_catalogue(std::move(c));
    fun_fact_catalogue translated = facts;
    translated.translate(current_catalogue());
    mission_book missions = book;
    translate_missions(missions, current_catalogue());
    std::vector<std::string> texts;
    for (const std::string& key : translated.keys()) {
      const std::string* entry = translated.entry(key);
      const long n = long(std::count(entry->begin(), entry->end(), '|')) - 1;
      for (long i = 0; i < n; ++i) texts.push_back(*translated.get(key, i));
    }
    for (const mission& m : missions.missions)
      for (std::string& t : spoken_texts(m)) texts.push_back(std::move(t));
    set_current_catalogue(catalogue{});
    std::set<std::string> wanted;
    for (const std::string& t : texts) {
      const std::string file = reading_file(t, l.code, l.voice);
      EXPECT_TRUE(file.starts_with("readings/" + code + "/")) << file;
      wanted.insert(fs::path(file).filename().string());
      EXPECT_TRUE(fs::is_regular_file(content() + file)) << t;
    }
    std::set<std::string> present;
    for (const auto& e : fs::directory_iterator(folder))
      present.insert(e.path().filename().string());
    EXPECT_EQ(present, wanted);
    // Spoken, not silent: one of them decodes to a few seconds of sound.
    const std::vector<float> one = load("readings/" + code + "/" + *wanted.begin());
    EXPECT_GT(one.size(), std::size_t(k_rate));
    EXPECT_GT(to_db(soundgen::gated_rms(one, k_rate)), -30.0);
  }
  EXPECT_GT(voiced, 0);
}

TEST(generated_sounds, a_recording_follows_its_text) {
  const std::string fact = "Mars has two small moons, Phobos and Deimos.\r\n";
  EXPECT_EQ(reading_file(fact), reading_file("Mars has two small moons,\r\nPhobos and Deimos."));
  EXPECT_NE(reading_file(fact), reading_file("Mars has two small moons, Phobos and Deimos!"));
  EXPECT_TRUE(reading_file(fact).starts_with("readings/"));
  EXPECT_TRUE(reading_file(fact).ends_with(".ogg"));
  // English keeps its folder under every name it goes by; another language and voice has its
  // own folder and names.
  EXPECT_EQ(reading_file(fact, "en-GB", "en-gb"), reading_file(fact));
  EXPECT_EQ(reading_file(fact, "en", "en-gb"), reading_file(fact));
  const std::string french = reading_file(fact, "fr", "fr");
  EXPECT_TRUE(french.starts_with("readings/fr/")) << french;
  EXPECT_NE(fs::path(french).filename(), fs::path(reading_file(fact)).filename());
  EXPECT_NE(fs::path(french).filename(), fs::path(reading_file(fact, "fr", "fr-be")).filename());
}

}  // namespace
}  // namespace sc
