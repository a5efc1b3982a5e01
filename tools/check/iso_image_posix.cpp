/*
 * Unpacks an ISO image into a temporary folder by running xorriso as a child process, and removes
 * the folder again. Extract makes the folder, hands it at once to an ExtractedImage and only then
 * calls RunXorriso, so the destructor cleans up on the failing returns as well. folder_ carries
 * the state: the temporary folder itself at first, its disc subfolder after success, empty once
 * moved from.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "iso_image.h"

extern char** environ;

namespace kolomir::check {

namespace fs = std::filesystem;

bool IsIsoName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // The cast to unsigned char matters: tolower is undefined for most negative values, which bytes
  // above 127 have where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".iso";
}

// Both output streams go to a temporary file, read once the child has ended, so there is no pipe
// that could fill up and stall it.
int RunXorriso(const std::vector<std::string>& args, std::string* output) {
  char log[] = "/tmp/kolomir-xorriso-XXXXXX";
  const int fd = mkstemp(log);
  if (fd < 0) return -1;
  std::vector<char*> argv = {const_cast<char*>("xorriso")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With /dev/null as its input, xorriso cannot sit waiting for someone to type.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "xorriso", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  int status = 0;
  const bool ran = started == 0 && waitpid(pid, &status, 0) == pid;
  std::ifstream in(log, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (output) *output = text.str();
  unlink(log);
  if (!ran) return -1;
  // A child ended by a signal has no exit status and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<ExtractedImage> ExtractedImage::Extract(const std::string& iso,
                                                      std::string* problem) {
  std::error_code ec;
  if (!fs::is_regular_file(iso, ec)) {
    *problem = iso + " is not a file";
    return std::nullopt;
  }
  char pattern[] = "/tmp/kolomir-image-XXXXXX";
  if (!mkdtemp(pattern)) {
    *problem = "cannot make a temporary folder";
    return std::nullopt;
  }
  ExtractedImage image(std::string(pattern) + "/");
  std::string log;
  // norock: the Joliet tree, as Windows reads the disc.
  const int status =
      RunXorriso({"-report_about", "FAILURE", "-read_fs", "norock", "-local_charset", "UTF-8",
                  "-indev", iso, "-osirrox", "on", "-extract", "/", image.folder_ + "disc"},
                 &log);
  if (status == -1) {
    *problem = "xorriso could not be run (install it: apt-get install xorriso)";
    return std::nullopt;
  }
  if (status != 0) {
    *problem = "xorriso could not read " + iso + ": " + log;
    return std::nullopt;
  }
  image.folder_ += "disc/";
  return image;
}

// Works back to the folder mkdtemp made: "/tmp/kolomir-image-abc123/disc/" gives the disc folder,
// then its parent, while after a failed extraction there is no disc part to strip. The error_code
// overloads are used because a destructor must not throw.
ExtractedImage::~ExtractedImage() {
  if (folder_.empty()) return;
  fs::path top = fs::path(folder_).parent_path();
  if (top.filename() == "disc") top = top.parent_path();
  std::error_code ec;
  // Extracted folders may be read-only: give them back their write permission first.
  for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::end(it);
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(top, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(top, ec);
}

}  // namespace kolomir::check
