// Characters that are never drawn: the soft hyphen and the format characters (zero-width space,
// direction marks and embeddings, word joiner, byte order mark). The soft hyphen and the
// zero-width space are also places where a line may break; a hyphen shows at a soft one.
#pragma once

namespace kolomir::html {

inline bool IsInvisible(char16_t c) {
  return c == 0xAD || c == 0x200B || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         c == 0x2060 || c == 0xFEFF;
}

inline bool IsSoftBreak(char16_t c) {
  return c == 0xAD || c == 0x200B;
}

}  // namespace kolomir::html
