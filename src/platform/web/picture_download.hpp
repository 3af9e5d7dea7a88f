// The browser build's way to keep a picture: the page has no folder the player can open, so
// the PNG is handed to the browser, as a share sheet where the device offers one for files
// (phones, tablets) and as a download everywhere else.
#pragma once

#include <functional>
#include <string>

namespace sc {

// `write` puts the PNG at a scratch path of the page's memory; the picture is then offered
// under `file_name` and the scratch file removed. Returns the one line the player is shown.
using picture_writer = std::function<bool(const std::string& path, std::string& why)>;
std::string offer_picture_download(const std::string& file_name, const picture_writer& write);

}  // namespace sc
