// Sound files: the check before playing never reads outside the file, and a sound it passes has
// a RIFF size within the file (what the player trusts).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "menu/wave_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that the address sanitizer sees a read one byte past the end.
  std::unique_ptr<unsigned char[]> bytes(size ? new unsigned char[size] : nullptr);
  if (size) std::memcpy(bytes.get(), data, size);
  uint16_t tag = 0;
  if (kolomir::CheckWave(bytes.get(), size, &tag) == kolomir::WaveFault::kNone) {
    uint64_t riff = uint64_t{data[4]} | uint64_t{data[5]} << 8 | uint64_t{data[6]} << 16 |
                    uint64_t{data[7]} << 24;
    if (riff + 8 > size) __builtin_trap();
  }
  return 0;
}
