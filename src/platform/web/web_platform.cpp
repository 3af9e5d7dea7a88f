#include "platform/web/web_platform.hpp"

#include <emscripten.h>

namespace sc {

bool web_platform::write_file_atomic(const std::string& path, std::string_view content,
                                     std::string& why) {
  if (!sdl_platform::write_file_atomic(path, content, why)) return false;
  // The copy runs asynchronously; the page counts finished copies so tests can wait for one.
  // Copies started while one runs are queued, because IndexedDB refuses overlapping ones.
  EM_ASM({
    if (globalThis.scPersist) globalThis.scPersist();
  });
  return true;
}

}  // namespace sc
