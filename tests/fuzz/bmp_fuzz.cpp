// BMP files: a picture or a reason, within the size limits, never a read past the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  auto picture = kolomir::DecodeBmp({data, size}, &problem);
  if (!picture && problem.empty()) __builtin_trap();  // every refusal says why
  if (picture) kolomir::EncodeBmp24(*picture);
  return 0;
}
