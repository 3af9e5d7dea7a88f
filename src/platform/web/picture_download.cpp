#include "platform/web/picture_download.hpp"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace sc {

namespace {

// 1: a download was started; 2: the share sheet was asked for (a refusal or a failure there
// falls back to the download); 0: the page could not take the picture.
// The page counts what it offered in scPictures, so a test can see a picture left the game.
// clang-format off
EM_JS(int, sc_offer_picture, (const unsigned char* data, int size, const char* name_ptr), {
  try {
    const name = UTF8ToString(name_ptr);
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: "image/png"});
    globalThis.scPictures = (globalThis.scPictures || 0) + 1;
    const download = function() {
      const url = URL.createObjectURL(blob);
      const a = document.createElement("a");
      a.href = url;
      a.download = name;
      a.style.display = "none";
      document.body.appendChild(a);
      a.click();
      a.remove();
      // The browser has read the link by the time the click returns; the blob goes a while
      // later, since some browsers start the copy only then.
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    };
    // A mouse-driven desktop keeps the download even where a share sheet exists: there the
    // sheet offers no place to keep a file.
    const coarse = globalThis.matchMedia && matchMedia("(pointer: coarse)").matches;
    if (coarse && typeof File === "function" && navigator.canShare) {
      const file = new File([blob], name, {type: "image/png"});
      if (navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).catch(function(e) {
          if (!e || e.name !== "AbortError") download();
        });
        return 2;
      }
    }
    download();
    return 1;
  } catch (e) {
    console.log("picture: the page cannot offer it: " + e);
    return 0;
  }
});
// clang-format on

}  // namespace

std::string offer_picture_download(const std::string& file_name, const picture_writer& write) {
  const std::string scratch = "/tmp/" + file_name;
  std::string why;
  if (!write(scratch, why)) return "Not saved: " + why;
  std::vector<unsigned char> png;
  {
    std::ifstream in(scratch, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove(scratch.c_str());
  if (png.empty()) return "Not saved: the picture could not be read back";
  switch (sc_offer_picture(png.data(), static_cast<int>(png.size()), file_name.c_str())) {
    case 1:
      return "Picture downloaded: " + file_name;
    case 2:
      return "Picture ready to share: " + file_name;
    default:
      return "Not saved: this browser cannot take the picture";
  }
}

}  // namespace sc
