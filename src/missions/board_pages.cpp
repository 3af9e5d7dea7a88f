#include "missions/board_pages.hpp"

#include <algorithm>

namespace sc {

page_strip strip_of(int count, int slots, int controls) {
  page_strip s;
  s.count = std::max(0, count);
  if (s.count <= std::max(1, slots)) {
    s.per_page = std::max(1, s.count);
    return s;
  }
  s.paged = true;
  s.per_page = std::max(1, slots - controls);
  return s;
}

}  // namespace sc
