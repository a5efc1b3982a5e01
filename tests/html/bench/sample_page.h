// A large page of the kind a disc carries (headings, font tags, links, tables, lists, pictures),
// generated so that its size can be chosen and the benchmark needs no file.
#pragma once

#include <cstddef>
#include <string>

namespace kolomir::html::bench {

// A page of at least `bytes` bytes; the same size always gives the same page.
std::string MakeSamplePage(size_t bytes);

}  // namespace kolomir::html::bench
