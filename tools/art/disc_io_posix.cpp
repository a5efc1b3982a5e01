#include <fstream>

#include "base/file.h"
#include "disc_io.h"

namespace kolomir::art {

// NativePath keeps the spelling of the parts that exist, so a new file lands beside its art.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace kolomir::art
