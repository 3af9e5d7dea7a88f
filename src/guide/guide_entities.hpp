// Puts the helper controls on a screen as it is entered, when the player has them on.
#pragma once

namespace sc {

class world;

void add_guide_entities(world& w);

}  // namespace sc
