// SIGINT, SIGTERM and SIGHUP end the run the way closing the window does, so the settings are
// saved on the way out; a second signal of the same kind ends the process at once.
#pragma once

namespace sc {

void install_stop_signals();
bool stop_requested();

}  // namespace sc
