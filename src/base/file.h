// Reading files named the Windows way: Windows-1250 text with "\" between the parts.
// Windows: the wide functions after an explicit conversion. POSIX: "\" is read as "/", the name is
// converted to UTF-8 and each part of the path is matched without regard to letter case, as a
// Windows file system would. Failures carry Windows error numbers (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, ...) on every platform.
#pragma once

#include <cstdint>
#include <string>

namespace kolomir {

class InputFile {
 public:
  // Read lets others read the file while it is open; Exclusive lets nobody else open it.
  enum class Sharing { Read, Exclusive };

  InputFile() = default;
  InputFile(InputFile&& other) noexcept : handle_(other.handle_), error_(other.error_) {
    other.handle_ = kClosed;
  }
  InputFile& operator=(InputFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      error_ = other.error_;
      other.handle_ = kClosed;
    }
    return *this;
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Opens an existing file for reading. On failure the file stays closed and error() tells why.
  static InputFile Open(const std::string& path, Sharing sharing);

  bool IsOpen() const { return handle_ != kClosed; }
  int error() const { return error_; }
  // The size in bytes, or -1 when it cannot be had (error() then tells why).
  int64_t Size();
  // Reads up to count bytes at the current position; returns the bytes read (0 at the end) or -1.
  int64_t Read(void* buffer, int64_t count);
  // Closes the file; false (with error() set) when closing failed.
  bool Close();

 private:
  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
  int error_ = 0;
};

// While the program starts, the files it reads are closed together once it is on the screen:
// under Wine each closing is a round trip to the server, and thirty of them came before the menu's
// first paint. A file whose closing is held counts as closed (its Close succeeds) and never
// refuses a later open of ours: an open that meets a sharing refusal while files are held closes
// them for real and tries again, so only a file open elsewhere still refuses it. At most
// kMaxHeldFiles are held, the next ones close at once. Windows only: POSIX holds nothing.
constexpr int kMaxHeldFiles = 64;
void HoldFileClosings();
void CloseHeldFiles();  // and closes at once from then on

// True exactly when a directory entry of that name exists and is not a folder.
bool FileExists(const std::string& path);
// True when a folder of that name exists.
bool FolderExists(const std::string& path);
// The native form of a Windows-style name: on Windows the name itself; on POSIX the existing file it
// designates (parts matched without regard to letter case), as UTF-8 with "/".
std::string NativePath(const std::string& path);

}  // namespace kolomir
