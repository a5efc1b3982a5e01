/*
 * Serves global new and delete from malloc and free, with a per-thread countdown that makes one
 * chosen allocation throw.
 */
#include "support/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace kolomir::test {
namespace {

thread_local int countdown = 0;

}  // namespace

void FailAllocation(int n) {
  countdown = n;
}

bool DisarmAllocationFailure() {
  bool pending = countdown > 0;
  countdown = 0;
  return pending;
}

}  // namespace kolomir::test

void* operator new(std::size_t size) {
  // With countdown 2 the first call allocates and leaves 1; the second reaches 0 and throws, and
  // later calls succeed again.
  if (kolomir::test::countdown > 0 && --kolomir::test::countdown == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
