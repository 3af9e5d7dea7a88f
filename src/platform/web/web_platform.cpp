#include "platform/web/web_platform.hpp"

#include <emscripten.h>

#include <string>

namespace sc {

namespace {

web_platform* g_page_game = nullptr;
// The bytes of the sound file that arrived last, filled by the page's script.
std::string g_fetched;

// Fetches a reading or a score by its name beside the page (the service worker keeps it for
// offline use) and hands its bytes back on this same thread when they arrive, never before the
// first picture is shown (the start screen's music is asked for as it is made). A failure is
// one console line; the player hears nothing and the game goes on.
EM_JS(void, fetch_sound, (const char* file, unsigned ticket), {
  var name = UTF8ToString(file);
  var later = Module['scAfterFirstFrame'] || function(f) {
    f();
  };
  later(function() {
    fetch(name)
        .then(function(r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.arrayBuffer();
        })
        .then(function(b) {
          var bytes = new Uint8Array(b);
          var at = _sc_sound_buffer(bytes.length);
          if (!at) return;
          HEAPU8.set(bytes, at);
          _sc_sound_arrived(ticket);
          (Module['scArrived'] = Module['scArrived'] || []).push(name);
        })
        .catch(function(e) { console.log('sound: cannot fetch ' + name + ': ' + e.message); });
  });
});

}  // namespace

web_platform::web_platform() {
  g_page_game = this;
  sound().set_fetcher(
      [](const std::string& file, unsigned ticket) { fetch_sound(file.c_str(), ticket); });
}

web_platform::~web_platform() {
  if (g_page_game == this) g_page_game = nullptr;
}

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

extern "C" {

// Room for a fetched sound file's bytes; 0 when no game runs.
EMSCRIPTEN_KEEPALIVE char* sc_sound_buffer(int size) {
  if (sc::g_page_game == nullptr || size <= 0) return nullptr;
  sc::g_fetched.resize(std::size_t(size));
  return sc::g_fetched.data();
}

EMSCRIPTEN_KEEPALIVE void sc_sound_arrived(unsigned ticket) {
  if (sc::g_page_game != nullptr) sc::g_page_game->sound().arrived(ticket, sc::g_fetched);
  sc::g_fetched.clear();
  sc::g_fetched.shrink_to_fit();
}

// The loudest sample the game's sound gave out since the last call: the page's checks ask it
// whether anything was heard.
EMSCRIPTEN_KEEPALIVE int sc_sound_peak() {
  return sc::g_page_game != nullptr ? sc::g_page_game->sound().take_peak() : 0;
}

}  // extern "C"
