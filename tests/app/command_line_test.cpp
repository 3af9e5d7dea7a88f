// Command-line options and input scripts: what they accept and how they say what is wrong.
#include <gtest/gtest.h>

#include "app/automation/input_script.hpp"
#include "app/cli.hpp"

namespace sc {
namespace {

TEST(cli, accepts_the_documented_options) {
  std::string err;
  auto o = parse_cli(
      {"solar-cockpit", "--headless", "--frames", "60",         "--seed", "7",          "--input",
       "in.txt",        "--trace",    "t.jsonl",  "--data-dir", "D",      "--platform", "ios",
       "--screenshot",  "s.png",      "--window", "1600x900",   "--date", "2027-01-03"},
      err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 60);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->input_file, "in.txt");
  EXPECT_EQ(o->trace_file, "t.jsonl");
  EXPECT_EQ(o->data_dir, "D");
  EXPECT_EQ(o->platform, os_branch::ios);
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->window_w, 1600);
  EXPECT_EQ(o->window_h, 900);
  // Midnight at the start of 3 January 2027, in days from 2000 January 1.5.
  EXPECT_EQ(o->date, 9863.5);
}

TEST(cli, rejects_bad_input_with_a_message) {
  const std::vector<std::vector<std::string>> bad = {
      {"x", "--frobnicate"},
      {"x", "--frames"},
      {"x", "--frames", "-3"},
      {"x", "--frames", "12abc"},
      {"x", "--seed", "minus"},
      {"x", "--platform", "amiga"},
      {"x", "--window", "100"},
      {"x", "--window", "0x0"},
      {"x", "--window", "axb"},
      {"x", "--set"},
      {"x", "--set", "names"},
      {"x", "--set", "=1"},
      {"x", "--set", "names=on"},
      {"x", "--set", "names=2"},
      {"x", "--set", "volume=1"},
      {"x", "--set", "master=nan"},
      {"x", "--date"},
      {"x", "--date", "2027-02-30"},
      {"x", "--date", "3 January"},
  };
  for (const auto& args : bad) {
    std::string err;
    EXPECT_FALSE(parse_cli(args, err)) << args.back();
    EXPECT_FALSE(err.empty()) << args.back();
  }
}

TEST(cli, keeps_each_set_in_the_order_given) {
  std::string err;
  auto o =
      parse_cli({"x", "--set", "helpers=0", "--set", "master=0.25", "--set", "helpers=1"}, err);
  ASSERT_TRUE(o) << err;
  ASSERT_EQ(o->settings.size(), 3u);
  EXPECT_EQ(o->settings[0].key, "helpers");
  EXPECT_EQ(o->settings[0].value, 0);
  EXPECT_EQ(o->settings[1].key, "master");
  EXPECT_EQ(o->settings[1].value, 0.25);
  EXPECT_EQ(o->settings[2].value, 1);
}

TEST(input_script, parses_every_event_and_orders_by_frame) {
  std::string err;
  auto s = input_script::parse(
      "# comment line\n"
      "5 key_down Left Shift\n"
      "2 pointer_down 3 100.5 200\n"
      "2 pointer_move 3 110 210   # trailing comment\r\n"
      "9 pointer_up 3\n"
      "9 app_pause\n"
      "10 app_resume\n"
      "11 ad_ready 1\n"
      "12 ad_event 402 finishState=802 placementId=rewardedVideo\n"
      "\n"
      "13 key_up Return",
      err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->events.size(), 9u);
  EXPECT_EQ(s->events[0].op, script_op::pointer_down);
  EXPECT_EQ(s->events[0].device, 3);
  EXPECT_DOUBLE_EQ(s->events[0].x, 100.5);
  EXPECT_EQ(s->events[1].op, script_op::pointer_move);
  EXPECT_EQ(s->events[2].k, key::shift);
  EXPECT_EQ(s->events[7].record.number("finishState"), 802);
  EXPECT_EQ(s->events[7].record.text("placementId"), "rewardedVideo");
  EXPECT_EQ(s->events[8].k, key::enter);
}

TEST(input_script, reports_the_line_of_a_malformed_event) {
  struct row {
    const char* text;
    const char* starts;
  };
  const row rows[] = {
      {"1 key_down Up\n2 jump\n", "2: unknown event"},
      {"x key_down Up", "1: frame must be"},
      {"-1 key_down Up", "1: frame must be"},
      {"1 key_down Escape", "1: unknown key"},
      {"1\n", "1: missing event"},
      {"\n\n3 pointer_down 5 1 1", "3: device must be"},
      {"1 pointer_down 0 1", "1: pointer_down needs"},
      {"1 pointer_down 0 nan 1", "1: X and Y"},
      {"1 ad_ready 2", "1: ad_ready needs"},
      {"1 ad_event", "1: ad_event needs"},
      {"1 ad_event 402 =5", "1: ad_event values"},
      {"1 app_pause now", "1: app_pause takes"},
  };
  for (const row& r : rows) {
    std::string err;
    EXPECT_FALSE(input_script::parse(r.text, err)) << r.text;
    EXPECT_EQ(err.rfind(r.starts, 0), 0u) << r.text << " -> " << err;
  }
}

}  // namespace
}  // namespace sc
