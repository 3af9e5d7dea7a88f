// The game's sound effects and scores by asset name; the sound generator makes one file for
// each name here, so a name added here is a sound the build must make.
#pragma once

#include <array>
#include <string_view>

namespace sc::sounds {

inline constexpr std::string_view button_press = "snd_button_press";
inline constexpr std::string_view button_release = "snd_button_release";
inline constexpr std::string_view shot_enlarge = "snd_shot_enlarge";
inline constexpr std::string_view shot_shrink = "snd_shot_shrink";
inline constexpr std::string_view shot_info = "snd_shot_info";
inline constexpr std::string_view hit_enlarge = "snd_hit_enlarge";
inline constexpr std::string_view hit_shrink = "snd_hit_shrink";
inline constexpr std::string_view hit_info = "snd_hit_info";
inline constexpr std::string_view fact_panel = "snd_fact_panel";
inline constexpr std::string_view autopilot_engaged = "snd_autopilot_engaged";
inline constexpr std::string_view autopilot_arrived = "snd_autopilot_arrived";
// One rising tone per speed tier of the time scale, slowest first.
inline constexpr std::array<std::string_view, 3> time_faster = {
    "snd_time_faster_1", "snd_time_faster_2", "snd_time_faster_3"};
inline constexpr std::string_view time_halt = "snd_time_halt";
inline constexpr std::string_view ufo_invisible = "snd_ufo_invisible";
inline constexpr std::string_view ufo_captured = "snd_ufo_captured";
inline constexpr std::string_view briefing = "snd_briefing";
// A mission's moments: its goal met, and the question's answer right or not. The one for a
// wrong answer is soft: a child should want to try again, not feel told off.
inline constexpr std::string_view mission_done = "snd_mission_done";
inline constexpr std::string_view answer_right = "snd_answer_right";
inline constexpr std::string_view answer_wrong = "snd_answer_wrong";

inline constexpr std::array<std::string_view, 21> effects = {
    button_press,      button_release, shot_enlarge,   shot_shrink,    shot_info,
    hit_enlarge,       hit_shrink,     hit_info,       fact_panel,     autopilot_engaged,
    autopilot_arrived, time_faster[0], time_faster[1], time_faster[2], time_halt,
    ufo_invisible,     ufo_captured,   briefing,       mission_done,   answer_right,
    answer_wrong};

inline constexpr std::string_view score_solar_system = "mus_solar_system";
inline constexpr std::string_view score_start = "mus_start";
inline constexpr std::array<std::string_view, 2> scores = {score_solar_system, score_start};

}  // namespace sc::sounds
