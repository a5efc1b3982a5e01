#include "heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocated{0};
std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};
constexpr size_t kHeader = alignof(std::max_align_t);  // each block's size stands before it

}  // namespace

void* operator new(std::size_t size) {
  allocated.fetch_add(size, std::memory_order_relaxed);
  void* p = std::malloc(size + kHeader);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = size;
  size_t now = live += size;
  for (size_t high = peak.load(); now > high && !peak.compare_exchange_weak(high, now);) {
  }
  return static_cast<char*>(p) + kHeader;
}
// Not inlined: the compiler would see free() on a pointer new returned and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  live -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace kolomir::test {

size_t HeapAllocated() { return allocated.load(); }
size_t HeapLive() { return live.load(); }
size_t HeapPeak() { return peak.load(); }
void ResetHeapPeak() { peak = live.load(); }

}  // namespace kolomir::test
