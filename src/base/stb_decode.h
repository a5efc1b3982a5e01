// PNG and GIF pictures through stb_image (the program's one copy of it), within the picture budget
// (base/picture_budget.h). Before stb sees a file, its structure is checked against its size:
// every PNG chunk must lie inside the file and the canvas must fit; a GIF must have a frame and
// its canvas times its frames must fit. Then every allocation stb makes is counted against the
// budget. Decoding runs on one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/picture_budget.h"

namespace kolomir {

struct StbFree {
  void operator()(void* p) const;
};

struct StbPicture {
  int width = 0;
  int height = 0;
  int frames = 0;
  std::unique_ptr<uint8_t, StbFree> rgba;  // frames x height x width pixels, 4 bytes each
  std::unique_ptr<int, StbFree> delays;    // milliseconds per frame, GIF only (may be absent)
};

// stb_image.c's STBI_MAX_DIMENSIONS: stb reads no PNG or GIF with a longer side.
inline constexpr int kMaxStbSide = 16384;

bool IsPng(std::span<const uint8_t> bytes);
bool IsGif(std::span<const uint8_t> bytes);

// The frames of a GIF, counted from its block structure.
int CountGifFrames(std::span<const uint8_t> bytes);

// The picture, or nothing when the file is damaged, of another kind or past the budget.
std::optional<StbPicture> DecodePngOrGif(std::span<const uint8_t> bytes, DecodeBudget& budget);

}  // namespace kolomir
