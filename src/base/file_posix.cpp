// POSIX file access for Windows-style names (see file.h).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/file.h"
#include "base/text1250.h"

namespace kolomir {
namespace {

// ENOENT alone can't tell a missing file from a missing folder, so Resolve's folderMissing picks 3
// (path) or 2 (file). Codes without a case become 1117.
int WindowsError(int posixError, bool folderMissing) {
  switch (posixError) {
    case ENOENT: return folderMissing ? 3 : 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case ENAMETOOLONG: return 206;
    default: return 1117;  // ERROR_IO_DEVICE
  }
}

bool SameNameIgnoringCase(const std::string& utf8a, const std::string& utf8b) {
  return UpperCaseLocale(Utf8ToCp1250(utf8a)) == UpperCaseLocale(Utf8ToCp1250(utf8b));
}

// Finds the entry of folder that matches name without regard to letter case; exact names win.
bool FindEntry(const std::string& folder, const std::string& name, std::string& found) {
  struct stat st;
  std::string exact = folder + name;
  if (lstat(exact.c_str(), &st) == 0) { found = name; return true; }
  // No Windows name holds a "?", and a Linux name outside Windows-1250 reads as one here.
  if (name.find('?') != std::string::npos) return false;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool ok = false;
  while (dirent* entry = readdir(dir)) {
    if (SameNameIgnoringCase(entry->d_name, name)) { found = entry->d_name; ok = true; break; }
  }
  closedir(dir);
  return ok;
}

struct Resolved {
  std::string path;
  bool folderMissing = false;  // a part before the last one does not exist
};

// Windows drops the blanks and dots that end a name ("page.htm " opens page.htm), except from
// a last part that is "." or "..".
void DropTrailingBlanksAndDots(std::string& path) {
  const size_t part = path.find_last_of('/') + 1;
  const size_t length = path.size() - part;
  const bool dots = path.find_first_not_of('.', part) == std::string::npos;
  if (dots && (length == 1 || length == 2)) return;
  size_t end = path.size();
  while (end > part && (path[end - 1] == ' ' || path[end - 1] == '.')) --end;
  path.erase(end);
}

Resolved Resolve(const std::string& windowsPath) {
  std::string path = Cp1250ToUtf8(windowsPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  DropTrailingBlanksAndDots(path);
  Resolved result;
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') { result.path = "/"; pos = 1; }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    bool last = slash == std::string::npos;
    std::string part = path.substr(pos, last ? std::string::npos : slash - pos);
    if (!part.empty() && part != "." && part != "..") {
      std::string found;
      if (FindEntry(result.path, part, found)) {
        part = found;
      } else if (!last) {
        result.folderMissing = true;
      }
    }
    result.path += part;
    if (last) break;
    result.path += '/';
    pos = slash + 1;
  }
  return result;
}

}  // namespace

// A closing here is no round trip to a server: nothing is held.
void HoldFileClosings() {}
void CloseHeldFiles() {}

InputFile::~InputFile() { Close(); }

InputFile InputFile::Open(const std::string& path, Sharing) {
  // POSIX has no sharing modes to enforce; a disc is read-only anyway.
  InputFile file;
  Resolved resolved = Resolve(path);
  int fd = open(resolved.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.error_ = WindowsError(errno, resolved.folderMissing);
    return file;
  }
  struct stat st;
  // open with O_RDONLY succeeds on a folder, so the kind has to be checked on the descriptor,
  // which must be closed here because file doesn't own it yet.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {  // Windows refuses to open a folder as a file
    close(fd);
    file.error_ = 5;
    return file;
  }
  file.handle_ = fd;
  return file;
}

// On a closed file fstat gets -1 and fails, so the result is -1 with error 1117.
int64_t InputFile::Size() {
  struct stat st;
  if (fstat(static_cast<int>(handle_), &st) != 0) {
    error_ = WindowsError(errno, false);
    return -1;
  }
  return st.st_size;
}

int64_t InputFile::Read(void* buffer, int64_t count) {
  ssize_t got;
  // A signal may interrupt the read before any byte arrives; that is no failure, so it is tried
  // again. Fewer bytes than count may come back even before the end.
  do {
    got = read(static_cast<int>(handle_), buffer, static_cast<size_t>(count));
  } while (got < 0 && errno == EINTR);
  if (got < 0) error_ = WindowsError(errno, false);
  return got;
}

bool InputFile::Close() {
  if (handle_ == kClosed) return true;
  int rc = close(static_cast<int>(handle_));
  // The handle is forgotten even when close fails: the system may give the same number to another
  // file, and a second close from the destructor would hit that one.
  handle_ = kClosed;
  if (rc != 0) error_ = WindowsError(errno, false);
  return rc == 0;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(Resolve(path).path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return stat(Resolve(path).path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string NativePath(const std::string& path) { return Resolve(path).path; }

}  // namespace kolomir
