// Speech made while the game runs, for texts that have no recording: a teacher's own missions.
// On the desktop (Linux and Windows) espeak-ng speaks them in the voice of the recordings, in
// the language the game speaks; a build without it (the browser, whose page speaks through its
// own synthesis) says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sound_mixer.hpp"

namespace sc {

// True when this build can speak a text itself.
bool can_synthesize_speech();
// The text spoken at the mixer's rate in espeak-ng's voice (a language's, "es"), or nothing with
// the reason in `why`. Takes a few tens of milliseconds for a mission's sentence, on the
// caller's thread.
std::optional<pcm> synthesize_speech(std::string_view text, const std::string& voice,
                                     std::string& why);

}  // namespace sc
