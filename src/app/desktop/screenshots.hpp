// Where a player's screenshots go: timestamped PNG files in a "screenshots" folder of the
// per-user folder, never overwriting an earlier one.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace sc {

// "<folder>screenshots/solar-cockpit-YYYYMMDD-HHMMSS.png" for the local time `t`; a taken name
// gets "-2", "-3"... so several shots in one second all survive.
std::string screenshot_path(const std::string& folder, std::time_t t,
                            const std::function<bool(const std::string&)>& exists);
// The file's own name for the local time `t`, "solar-cockpit-YYYYMMDD-HHMMSS.png": also what a
// browser's download of the picture is called.
std::string screenshot_file_name(std::time_t t);

// Makes the folder, then has `write` save the frame at a fresh path; returns the path, or an
// empty string and the reason in `why` when the folder or the file cannot be made. `write`
// must put the file in place whole or not at all.
using screenshot_writer = std::function<bool(const std::string& path, std::string& why)>;
std::string take_screenshot(const std::string& folder, const screenshot_writer& write,
                            std::string& why);

}  // namespace sc
