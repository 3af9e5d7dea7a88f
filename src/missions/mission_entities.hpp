// Puts the missions' controls on a screen as it is entered, when the player has the helpers on.
#pragma once

namespace sc {

class world;

void add_mission_entities(world& w);

}  // namespace sc
