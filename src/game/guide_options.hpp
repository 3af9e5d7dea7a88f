// The player's choices for the in-game helpers (the extra body row, help card, first steps),
// persisted in a file of their own beside the settings file.
#pragma once

namespace sc {

struct guide_options {
  bool on = true;           // every helper; off, the game runs exactly as without them
  bool hints_seen = false;  // the first-steps hints have been shown once
};

}  // namespace sc
