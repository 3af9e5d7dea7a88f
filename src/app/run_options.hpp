// Runs the game from parsed command-line options: headless or in a window.
#pragma once

#include "app/cli.hpp"

namespace sc {

struct input_script;
class headless_platform;

// Exit code of the run. Errors are printed as one line on standard error.
int run_headless(const cli_options& o, const input_script* script);
int run_windowed(const cli_options& o, const input_script* script);

// Settings folder: --data-dir, else the per-user folder; empty (and the reason in `why`) when
// there is none, and then nothing is written anywhere.
std::string settings_folder(const cli_options& o, std::string& why);
#if !defined(_WIN32)
// The per-user folder from the environment's XDG_DATA_HOME and HOME (either may be null), made
// when missing; empty and the reason when it cannot be made or written.
std::string per_user_folder(const char* xdg_data_home, const char* home, std::string& why);
#endif
// Gives the platform the language asked for on the command line and the system's languages.
void use_languages(headless_platform& os, const cli_options& o);
// Gives the platform its settings folder, saying once when there is none.
void use_settings_folder(headless_platform& os, const cli_options& o);
// A --data-dir that does not exist yet is made (with any missing parents); false, with the
// reason, when it cannot be or something other than a folder stands there.
bool prepare_data_dir(const std::string& dir, std::string& why);
// Gives the platform the run's mission set by link (--missions, --missions-link); false, said
// on standard error, when the file cannot be read.
bool use_class_link(headless_platform& os, const cli_options& o);
// Content folder, the first that holds the game's images: --data-dir, the environment's
// SOLAR_COCKPIT_CONTENT, "content" beside the executable, ../share/solar-cockpit from it, and
// for binaries inside the build tree the content assembled there.
std::string find_content_dir(const cli_options& o);
std::string find_content_dir(const char* data_dir);
// The same search from given places (tests); empty strings are skipped.
std::string pick_content_dir(const std::string& data_dir, const std::string& env,
                             const std::string& exe_dir, const std::string& build_dir,
                             const std::string& build_content);

}  // namespace sc
