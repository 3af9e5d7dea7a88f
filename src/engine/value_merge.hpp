// Saving into a file that another copy of the game (a second window, a second browser tab) may
// have written since this copy read it: read what the file holds now, combine, then write.
#pragma once

#include <optional>

namespace sc {

// The player's own choice. `settled` is the value this copy last read from the file or last
// wrote into it (the caller moves it to `ours` once a write succeeds): a choice that differs
// from it was made here and wins; one that does not gives way to what the file holds now
// (`on_disk`, nullopt when the file holds no such key or cannot be read), which another copy
// may have changed.
double merged_choice(double ours, double settled, std::optional<double> on_disk);

// Something earned (a star, an unlock, a score): never taken back, the larger value wins.
double merged_earning(double ours, std::optional<double> on_disk);

}  // namespace sc
