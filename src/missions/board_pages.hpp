// The board's tabs and rows when there are more than its card holds (a teacher's file of 60
// levels, a level of six missions in easy reading): they are shown a page at a time, and some
// of the places go to the controls that turn the pages.
#pragma once

namespace sc {

struct page_strip {
  int count = 0;       // items in all
  int per_page = 1;    // items on one page: all of them when not paged
  bool paged = false;  // the controls take their places beside the items

  int pages() const { return paged ? (count + per_page - 1) / per_page : 1; }
  int page_of(int item) const { return paged ? item / per_page : 0; }
  int first(int page) const { return paged ? page * per_page : 0; }
  bool on_page(int item, int page) const {
    return item >= 0 && item < count && page_of(item) == page;
  }
};

// `count` items in a strip with `slots` places; when they do not all fit, `controls` of the
// places turn the pages (never fewer than one item a page).
page_strip strip_of(int count, int slots, int controls);

}  // namespace sc
