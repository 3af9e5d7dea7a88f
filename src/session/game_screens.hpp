// The game's three screens as data: sizes, frame rate and the entities placed on them.
#pragma once

namespace sc {

class world;

inline constexpr int k_screen_width = 1280;
inline constexpr int k_screen_height = 800;
inline constexpr int k_frame_rate = 30;

// Screens added again replace those of the same name. Without helpers, no screen makes the
// helper controls whatever the player chose: the game exactly as it is without them.
void add_game_screens(world& w, bool with_helpers = true);

}  // namespace sc
