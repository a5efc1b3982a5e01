// Fault injection for tests: makes the n-th operator new of the calling thread, counted from now,
// throw std::bad_alloc. Linking failing_allocations.cpp replaces the global operator new and
// delete of the test program; nothing changes until FailAllocation is called.
#pragma once

namespace kolomir::test {

// The n-th allocation (1: the next one) of this thread throws; 0 disarms.
void FailAllocation(int n);
// Whether the armed failure has not happened yet (then disarms it).
bool DisarmAllocationFailure();

}  // namespace kolomir::test
