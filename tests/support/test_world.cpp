#include "test_world.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/temp_folder.hpp"

namespace sc::testing {

test_world::test_world(std::vector<screen_def> screens, const std::string& first) {
  w.set_context(&gs);
  w.set_fixed_seed(1);
  os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
  os.console = [this](std::string_view l) { console.emplace_back(l); };
  if (screens.empty()) screens.push_back(screen_def{"rm_test", 1280, 800, 30, {}});
  for (auto& s : screens) w.add_screen(std::move(s));
  w.start(first);
}

void test_world::frames(int n) {
  for (int i = 0; i < n; ++i) {
    w.run_frame();
    input.begin_frame();
  }
}

temp_dir::temp_dir() {
  path = make_temp_folder("sc-test");
  if (path.empty()) path = "./";
}

temp_dir::~temp_dir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace sc::testing
