#include "platform/web/web_platform.hpp"

#include <emscripten.h>

#include <string>

#include "platform/file_io.hpp"

namespace sc {

namespace {

web_platform* g_page_game = nullptr;
// The bytes of the sound file that arrived last, filled by the page's script.
std::string g_fetched;

// Fetches a reading or a score by its name beside the page (the service worker keeps it for
// offline use) and hands its bytes back on this same thread when they arrive, never before the
// first picture is shown (the start screen's music is asked for as it is made). A failure is
// one console line and the game goes on; a reading without a recording (a teacher's own
// mission) is then spoken by the browser's own voice, if it has one and the text is still
// wanted.
EM_JS(void, fetch_sound, (const char* file, unsigned ticket, const char* text, const char* lang), {
  var name = UTF8ToString(file);
  var words = UTF8ToString(text);
  var language = UTF8ToString(lang);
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
        .catch(function(e) {
          console.log('sound: cannot fetch ' + name + ': ' + e.message);
          if (!words || !language || !globalThis.speechSynthesis || !_sc_reading_wanted(ticket))
            return;
          var u = new SpeechSynthesisUtterance(words);
          u.lang = language;
          speechSynthesis.cancel();
          speechSynthesis.speak(u);
        });
  });
});

// What the ship's computer says also goes to the page's live region, for a screen reader: the
// fact shown, the UFO story, a mission's goal, its "Well done!", question, answers and verdict.
// Tests read what was said from Module.scAnnounced.
EM_JS(void, announce_on_page, (const char* text, const char* lang), {
  var words = UTF8ToString(text);
  var region = document.getElementById('spoken');
  if (region) {
    // In the game's language, so a screen reader reads it with the right voice.
    region.lang = UTF8ToString(lang);
    region.textContent = words;
  }
  (Module['scAnnounced'] = Module['scAnnounced'] || []).push(words);
});

// The control the keyboard's focus is on, said by the page's second live region, which names
// it as a button. Tests read the names from Module.scFocused.
EM_JS(void, focus_on_page, (const char* text), {
  var name = UTF8ToString(text);
  var region = document.getElementById('focus-name');
  if (region) region.textContent = name;
  (Module['scFocused'] = Module['scFocused'] || []).push(name);
});

EM_JS(int, page_asks_less_motion, (), {
  return globalThis.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

// Words the browser speaks stop with the reading they stand for.
EM_JS(void, stop_page_speech, (), {
  if (globalThis.speechSynthesis) speechSynthesis.cancel();
});

}  // namespace

web_platform::web_platform() {
  g_page_game = this;
  sound().set_fetcher([](const std::string& file, unsigned ticket, std::string_view text) {
    // A language without a voice stays silent rather than be read in another's.
    const char* lang = g_page_game == nullptr || g_page_game->speech_voice().empty()
                           ? ""
                           : g_page_game->speech_language().c_str();
    fetch_sound(file.c_str(), ticket, std::string(text).c_str(), lang);
  });
}

web_platform::~web_platform() {
  if (g_page_game == this) g_page_game = nullptr;
}

void web_platform::read_aloud(std::string_view text) {
  // Announced even with read-aloud off: a child with a screen reader may use their own voice.
  announce_on_page(std::string(text).c_str(), speech_language().c_str());
  stop_page_speech();
  sdl_platform::read_aloud(text);
}

void web_platform::name_focus(std::string_view name) {
  focus_on_page(std::string(name).c_str());
}

bool web_platform::asks_less_motion() const {
  return page_asks_less_motion() != 0;
}

void web_platform::stop_reading() {
  stop_page_speech();
  sdl_platform::stop_reading();
}

bool web_platform::write_file_atomic(const std::string& path, std::string_view content,
                                     std::string& why) {
  if (skip_unchanged_) {
    std::string now, unused;
    if (read_regular_file(path, content.size() + 1, now, unused) && now == content) return true;
  }
  if (!sdl_platform::write_file_atomic(path, content, why)) return false;
  // The copy into IndexedDB starts now and finishes asynchronously (settings_store.js); the
  // page counts finished copies so tests can wait for one, and keeps failed ones to try again.
  EM_ASM(
      {
        if (globalThis.scPersist) globalThis.scPersist(UTF8ToString($0));
      },
      path.c_str());
  return true;
}

bool web_platform::take_stored_elsewhere(const char* name) {
  return EM_ASM_INT(
             {
               var s = Module.scElsewhere;
               var n = UTF8ToString($0);
               if (!s || !s[n]) return 0;
               delete s[n];
               return 1;
             },
             name) != 0;
}

bool web_platform::take_store_failure() {
  return EM_ASM_INT({
           var t = Module.scTrouble | 0;
           Module.scTrouble = 0;
           return t;
         }) != 0;
}

}  // namespace sc

extern "C" {

// Room for a fetched sound file's bytes; 0 when no game runs.
EMSCRIPTEN_KEEPALIVE char* sc_sound_buffer(int size) {
  if (sc::g_page_game == nullptr || size <= 0) return nullptr;
  sc::g_fetched.resize(std::size_t(size));
  return sc::g_fetched.data();
}

EMSCRIPTEN_KEEPALIVE int sc_reading_wanted(unsigned ticket) {
  return sc::g_page_game != nullptr && sc::g_page_game->sound().wants_reading(ticket) ? 1 : 0;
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
