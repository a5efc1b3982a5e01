// kolomir-check [--json] DISC: loads DISC\cdmenu\menu.ini the way the menu does and reports what
// was loaded and the error, if any. Exit status: 0 loaded, 1 the load raised an error, 2 bad usage.
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "console.h"
#include "menu/prefs.h"
#include "report.h"

namespace kolomir::check {
namespace {

constexpr const char* kUsage =
    "usage: kolomir-check [--json] DISC\n"
    "  Loads DISC/cdmenu/menu.ini as the menu does and shows what it found.\n"
    "  --json  print one JSON object (UTF-8)\n"
    "Exit status: 0 loaded, 1 the description has an error, 2 bad usage.\n";

struct Options {
  bool json = false;
  std::string disc;
};

// False for anything but one folder with an optional --json.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  int folders = 0;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      options.json = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else {
      options.disc = arg;
      ++folders;
    }
  }
  return folders == 1 && !options.disc.empty();
}

std::optional<LoadError> Load(const std::string& appDir) {
  MenuConfig.AppDir = appDir;
  try {
    LoadMenuConfig(appDir + "cdmenu\\menu.ini");
  } catch (const Exception& e) {
    return LoadError{e.ClassName(), e.Message()};
  } catch (const std::bad_alloc&) {
    return LoadError{"EOutOfMemory", "Out of memory"};
  } catch (const std::exception& e) {
    return LoadError{"Exception", e.what()};
  }
  return std::nullopt;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args = Arguments(argc, argv);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    Write(stdout, kUsage);
    return 0;
  }
  Options options;
  if (!ParseOptions(args, options)) {
    Write(stderr, kUsage);
    return 2;
  }
  std::string appDir = options.disc;
  char last = appDir.back();
  if (last != FolderSeparator() && last != '\\' && last != '/') appDir += FolderSeparator();

  std::optional<LoadError> error = Load(appDir);
  Write(stdout, options.json ? JsonReport(MenuConfig, error) : TextReport(MenuConfig, error));
  return error ? 1 : 0;
}

}  // namespace
}  // namespace kolomir::check

int main(int argc, char** argv) {
  return kolomir::check::Run(argc, argv);
}
