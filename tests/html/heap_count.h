// The heap counted through a replaced operator new and delete, for the tests and benchmarks that
// measure what the page engine holds. Linking heap_count.cpp replaces them for the whole program.
#pragma once

#include <cstddef>

namespace kolomir::test {

size_t HeapAllocated();  // every byte asked for since the start
size_t HeapLive();       // the bytes held now
size_t HeapPeak();       // the most held at once since the last ResetHeapPeak
void ResetHeapPeak();    // the peak starts again from what is held now

}  // namespace kolomir::test
