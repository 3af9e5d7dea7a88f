// Shows or hides the start screen's ENABLE UFOs button as the player's UFO-hunt choice says,
// at once; the solar system's UFOs, icon and briefing follow the same choice by themselves.
#pragma once

namespace sc {

class world;

void show_ufo_hunt_choice(world& w);

}  // namespace sc
