// Windows file access: the wide functions, after an explicit Windows-1250 conversion.
#include <windows.h>

#include "base/file.h"
#include "base/wide.h"

namespace kolomir {
namespace {

bool holding = false;
// Handles taken over from InputFile objects that already count as closed; only the first heldCount
// entries are valid, and CloseHeldFiles must release them.
HANDLE held[kMaxHeldFiles];
int heldCount = 0;

void CloseHeldNow() {
  for (; heldCount > 0; --heldCount) CloseHandle(held[heldCount - 1]);
}

HANDLE OpenForReading(const std::wstring& path, DWORD share) {
  return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void HoldFileClosings() { holding = true; }

void CloseHeldFiles() {
  holding = false;
  CloseHeldNow();
}

InputFile::~InputFile() { Close(); }

InputFile InputFile::Open(const std::string& path, Sharing sharing) {
  InputFile file;
  const DWORD share = sharing == Sharing::Read ? FILE_SHARE_READ : 0;
  const std::wstring wide = Widen(path);
  HANDLE h = OpenForReading(wide, share);
  // A file counted as closed must not stand in the way of a later open: when one of ours may be
  // what refuses the sharing, the held ones are closed for real and the open is tried again.
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION && heldCount > 0) {
    CloseHeldNow();
    h = OpenForReading(wide, share);
  }
  if (h == INVALID_HANDLE_VALUE) {
    file.error_ = static_cast<int>(GetLastError());
    return file;
  }
  file.handle_ = reinterpret_cast<intptr_t>(h);
  return file;
}

int64_t InputFile::Size() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size)) {
    error_ = static_cast<int>(GetLastError());
    return -1;
  }
  return size.QuadPart;
}

int64_t InputFile::Read(void* buffer, int64_t count) {
  auto* out = static_cast<char*>(buffer);
  int64_t total = 0;
  while (total < count) {  // ReadFile takes at most 4 GiB - 1 at a time
    // A request of 3 GiB takes three rounds of 1 GiB each, with total as the offset into the
    // buffer.
    DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - total, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out + total, chunk, &got, nullptr)) {
      error_ = static_cast<int>(GetLastError());
      // Bytes read before the failure are still reported, so a short count can come with error()
      // set; -1 means that nothing was read.
      return total > 0 ? total : -1;
    }
    if (got == 0) break;
    total += got;
  }
  return total;
}

bool InputFile::Close() {
  if (handle_ == kClosed) return true;
  // A held handle stays open in the system, so its sharing mode remains in force until
  // CloseHeldFiles. Once the array is full, control falls through to a real closing.
  if (holding && heldCount < kMaxHeldFiles) {
    held[heldCount++] = reinterpret_cast<HANDLE>(handle_);
    handle_ = kClosed;
    return true;
  }
  BOOL ok = CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kClosed;
  if (!ok) error_ = static_cast<int>(GetLastError());
  return ok;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so it must be ruled out
  // first; without that test FolderExists would answer true for a missing name.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string NativePath(const std::string& path) { return path; }

}  // namespace kolomir
