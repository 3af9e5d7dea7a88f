#include "alloc_count.hpp"

#include <cstdlib>
#include <new>

namespace sc::testing {

long g_allocations = 0;
bool g_counting = false;

}  // namespace sc::testing

[[gnu::noinline]] void* operator new(std::size_t n) {
  if (sc::testing::g_counting) ++sc::testing::g_allocations;
  if (void* p = std::malloc(n != 0 ? n : 1)) return p;
  throw std::bad_alloc();
}
// Kept out of line: inlined next to a new-expression, GCC takes the free() for a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
