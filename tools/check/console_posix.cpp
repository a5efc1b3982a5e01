/*
 * Passes text between the checker and a POSIX console: arguments are converted to Windows-1250 on
 * the way in, output bytes are written unchanged.
 */
#include <unistd.h>

#include <cstdlib>

#include "base/text1250.h"
#include "console.h"

namespace kolomir::check {

char FolderSeparator() {
  return '/';
}

// POSIX arguments are UTF-8.
std::vector<std::string> Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToCp1250(argv[i]));
  return args;
}

bool IsTerminal(std::FILE* stream) {
  // Even an empty NO_COLOR turns colours off, since only its presence is tested.
  return !std::getenv("NO_COLOR") && isatty(fileno(stream));
}

void Write(std::FILE* stream, const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

}  // namespace kolomir::check
