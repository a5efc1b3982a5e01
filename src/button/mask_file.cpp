#include "button/mask_file.h"

#include <algorithm>
#include <optional>

#include "base/errors.h"
#include "base/file.h"
#include "button/le_bytes.h"

namespace kolomir::button {
namespace {

// GDI keeps region coordinates well inside 32 bits; clamping changes nothing inside any window.
constexpr int32_t kCoordLimit = 1 << 27;

int32_t Clamp(int32_t v) {
  return std::clamp(v, -kCoordLimit, kCoordLimit);
}

MaskRegion Damaged(std::string problem) {
  MaskRegion m;
  m.kind = MaskKind::Damaged;
  m.problem = std::move(problem);
  return m;
}

// What the length field alone decides, given the bytes that follow it; nothing when the data must
// be read. Checked before anything is allocated.
std::optional<MaskRegion> JudgeLength(int64_t n, int64_t available) {
  if (n == 0) return MaskRegion{};
  if (n < 0) return Damaged("the length is negative");
  if (n > available)
    return Damaged("the length says " + std::to_string(n) + " bytes but only " +
                   std::to_string(available) + " follow");
  if (n > kMaxMaskDataBytes) return Damaged("the region data is too large");
  return std::nullopt;
}

// A read may deliver less than asked; only the end of the file or a failure stops this.
bool ReadFully(InputFile& file, unsigned char* buffer, int64_t count) {
  while (count > 0) {
    const int64_t got = file.Read(buffer, count);
    if (got <= 0) return false;
    buffer += got;
    count -= got;
  }
  return true;
}

}  // namespace

MaskRegion ParseRegionData(std::span<const unsigned char> data) {
  if (data.size() < kRgnHeaderSize)
    return Damaged("the region data is shorter than its 32-byte header");
  const unsigned char* p = data.data();
  if (GetU32(p) != kRgnHeaderSize) return Damaged("the region header size is not 32");
  if (GetU32(p + 4) != kRdhRectangles) return Damaged("the region type is not rectangles");
  const uint64_t count = GetU32(p + 8);
  if (count > (data.size() - kRgnHeaderSize) / kRectSize)
    return Damaged("the region data holds fewer rectangles than its count");
  MaskRegion m;
  m.kind = MaskKind::Region;
  for (uint64_t i = 0; i < count; ++i) {
    const unsigned char* r = p + kRgnHeaderSize + i * kRectSize;
    Rect rect{Clamp(GetI32(r)), Clamp(GetI32(r + 4)), Clamp(GetI32(r + 8)), Clamp(GetI32(r + 12))};
    if (!rect.Empty()) m.rects.push_back(rect);  // an empty rectangle adds nothing
  }
  return m;
}

MaskRegion ParseMaskFile(std::span<const unsigned char> file) {
  if (file.size() < 4) return Damaged("the file is shorter than its 4-byte length");
  const int64_t n = GetI32(file.data());
  if (auto judged = JudgeLength(n, static_cast<int64_t>(file.size()) - 4)) return *judged;
  return ParseRegionData(file.subspan(4, static_cast<size_t>(n)));
}

MaskRegion ReadMaskFile(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) throw CannotOpenFile(path);
  unsigned char head[4];
  if (!ReadFully(file, head, 4)) return Damaged("the file is shorter than its 4-byte length");
  const int64_t n = GetI32(head);
  if (n == 0) return {};  // the file's size does not matter then
  const int64_t size = file.Size();
  if (size < 0) return Damaged("the file's size cannot be read");
  if (auto judged = JudgeLength(n, size - 4)) return *judged;
  std::vector<unsigned char> data(static_cast<size_t>(n));
  if (!ReadFully(file, data.data(), n)) return Damaged("the region data cannot be read whole");
  return ParseRegionData(data);
}

std::vector<unsigned char> EncodeMaskFile(std::span<const Rect> rects) {
  std::vector<unsigned char> data = RgnDataBytes(rects);
  std::vector<unsigned char> out;
  out.reserve(4 + data.size());
  PutU32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace kolomir::button
