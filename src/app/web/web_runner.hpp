// The browser's frame driver: the page calls back once per animation frame, and each call runs
// as many fixed 30-per-second game steps as the time since the last call holds, whatever the
// display's refresh rate. Nothing blocks, so the page stays responsive.
#pragma once

#include "app/cli.hpp"

namespace sc {

struct input_script;

// Starts the game on the page's canvas and hands its frames to the browser; returns at once.
// Options come from the page's address (seed, frames, input, trace). The script, when given,
// must outlive the run. False (with the reason printed) when the game cannot start.
bool start_web_game(const cli_options& o, const input_script* script);

}  // namespace sc
