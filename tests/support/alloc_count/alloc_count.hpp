// Counts the global allocations made while counting is on. Linked only into the test
// executables that check a frame allocates nothing: it replaces operator new and delete for the
// whole executable.
#pragma once

namespace sc::testing {

extern long g_allocations;
extern bool g_counting;

}  // namespace sc::testing
