// Little-endian fields of the region data structure, independent of the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "button/region.h"

namespace kolomir::button {

inline constexpr uint32_t kRgnHeaderSize = 32;  // RGNDATAHEADER
inline constexpr uint32_t kRdhRectangles = 1;   // RDH_RECTANGLES
inline constexpr uint32_t kRectSize = 16;       // four 32-bit numbers

inline uint32_t GetU32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t GetI32(const unsigned char* p) {
  return static_cast<int32_t>(GetU32(p));
}

inline void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void PutRect(std::vector<unsigned char>& out, const Rect& r) {
  for (int32_t v : {r.left, r.top, r.right, r.bottom}) PutU32(out, static_cast<uint32_t>(v));
}

}  // namespace kolomir::button
