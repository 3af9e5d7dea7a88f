// Captions show the words being spoken exactly while they sound and are not on screen: a fact
// read on after its panel has faded, a verdict after its card was closed; never while the panel,
// the card or the goal's plate shows the same words, and never with captions switched off.
#include <gtest/gtest.h>

#include "combat/fun_facts.hpp"
#include "mission_play.hpp"
#include "missions/captions.hpp"
#include "missions/mission_speech.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::mission_play;

bool drawn(mission_play& p, const std::string& text) {
  for (const draw_call& c : p.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(captions, a_fact_read_on_after_its_panel_faded_is_captioned_while_it_sounds) {
  mission_play p("{\"hints_seen\":1}");
  p.explore();
  fun_facts_show(p.w(), "Saturn");
  const std::string fact = p.one<player>().text;
  ASSERT_FALSE(fact.empty());
  p.os.words_now = true;
  p.frames(1);
  EXPECT_FALSE(p.one<captions>().showing) << "the panel shows the words";
  p.frames(340);
  ASSERT_LT(p.one<player>().alarm[0], 1) << "the panel has faded";
  EXPECT_TRUE(p.one<captions>().showing);
  EXPECT_EQ(p.one<captions>().text, fact);
  EXPECT_TRUE(drawn(p, fact));
  p.os.words_now = false;  // the reading has ended
  p.frames(1);
  EXPECT_FALSE(p.one<captions>().showing);
  EXPECT_FALSE(drawn(p, fact));
}

TEST(captions, none_while_silent_none_switched_off_and_none_without_the_helpers) {
  struct row {
    const char* guide;
    bool words;
    bool shown;
  };
  for (const row& r :
       {row{"{\"hints_seen\":1}", true, true}, row{"{\"hints_seen\":1}", false, false},
        row{"{\"hints_seen\":1,\"captions\":0}", true, false},
        row{"{\"helpers\":0}", true, false}}) {
    mission_play p(r.guide);
    p.explore();
    fun_facts_show(p.w(), "Mars");
    p.os.words_now = r.words;
    p.frames(340);
    const captions* c = p.w().find<captions>();
    EXPECT_EQ(c != nullptr && c->showing, r.shown) << r.guide << " words " << r.words;
  }
}

TEST(captions, a_mission_is_captioned_only_where_its_words_are_not_shown) {
  mission_play p("{\"hints_seen\":1}");
  p.explore();
  p.choose("red_spot");
  p.os.words_now = true;
  p.frames(1);
  EXPECT_FALSE(p.one<captions>().showing) << "the goal is on its plate";
  const int m = p.index_of("red_spot");
  desk(p.w()).active = -1;
  p.w().create<mission_card>(0, 0).show(m);
  p.frames(1);
  EXPECT_FALSE(p.one<captions>().showing) << "the card shows the well-done fact";
  p.tap(600, 300);
  const struct mission& ms = desk(p.w()).book.missions[static_cast<std::size_t>(m)];
  const area a = p.one<mission_card>().answer_row(ms.right);
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
  EXPECT_FALSE(p.one<captions>().showing) << "the verdict is on the card";
  const area ok = p.one<mission_card>().bottom_row();
  p.tap((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);  // closed while still speaking
  ASSERT_EQ(p.count<mission_card>(), 0);
  EXPECT_TRUE(p.one<captions>().showing);
  EXPECT_EQ(p.one<captions>().text, spoken_verdict(ms, ms.right));
}

}  // namespace
}  // namespace sc
