#include "guide_session.hpp"

#include <fstream>
#include <sstream>

namespace sc::testing {

void guide_session::write_guide(const std::string& text) const {
  std::ofstream out(guide_path(), std::ios::binary);
  out << text;
}

std::string guide_session::read_guide() const {
  std::ifstream in(guide_path(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace sc::testing
