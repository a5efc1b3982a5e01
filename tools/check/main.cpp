// kolomir-check [--json] [--strict] DISC: checks a disc folder before it is burnt, with the menu's
// own code: the description, everything it names, the pages and their links, the names' spelling
// and autorun.inf. Exit status: 0 no errors, 1 errors (or warnings with --strict), 2 bad usage.
#include <string>
#include <vector>

#include "base/text1250.h"
#include "console.h"
#include "disc_check.h"
#include "iso_image.h"
#include "explain.h"
#include "menu/prefs.h"
#include "report.h"

namespace kolomir::check {
namespace {

// Printed to stdout for --help and to stderr when the arguments are refused. The exit statuses
// listed at its end must stay in step with the returns in Run.
constexpr const char* kUsage =
    "usage: kolomir-check [--json] [--strict] DISC\n"
    "       kolomir-check --explain CODE\n"
    "  Checks the disc folder DISC as the menu will use it: DISC/cdmenu/menu.ini, every picture,\n"
    "  mask, sound, page, link and Run or Install file it names, names that may fail on the\n"
    "  burnt disc, and autorun.inf. DISC may be an ISO image: its files are checked with the\n"
    "  names Windows reads from it (Linux build, with xorriso).\n"
    "  --json    print one JSON object (UTF-8)\n"
    "  --strict  warnings fail the check too\n"
    "  --explain CODE  what a problem code means, with an example of the fault and its fix\n"
    "Exit status: 0 no errors, 1 errors (or warnings with --strict), 2 bad usage.\n";

struct Options {
  bool json = false;
  bool strict = false;
  std::string disc;
};

// False for anything but one folder with optional --json and --strict.
bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  // Counted because a second folder simply overwrites options.disc; the count of 2 is what makes
  // the final return refuse it.
  int folders = 0;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // Since --help and --explain are matched in Run by the exact number of arguments, "--json
      // --help" also ends here and gives the usage with status 2.
      return false;
    } else {
      options.disc = arg;
      ++folders;
    }
  }
  // An empty argument counts as a folder, so the second test refuses it. Run relies on this when
  // it takes the last character of the path.
  return folders == 1 && !options.disc.empty();
}

int Run(int argc, char** argv) {
  std::vector<std::string> args = Arguments(argc, argv);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    Write(stdout, kUsage);
    return 0;
  }
  // Handled before ParseOptions, which would refuse --explain for its leading dash.
  if (args.size() == 2 && args[0] == "--explain") {
    const std::string text = Explain(args[1]);
    if (!text.empty()) {
      Write(stdout, text);
      return 0;
    }
    std::string codes;
    for (const std::string& code : ExplainedCodes()) codes += "  " + code + "\n";
    Write(stderr, "kolomir-check: no code \"" + args[1] + "\"; the codes are:\n" + codes);
    return 2;
  }
  Options options;
  if (!ParseOptions(args, options)) {
    Write(stderr, kUsage);
    return 2;
  }
  // Declared outside the block because the extracted folder's name is needed again for appDir.
  std::optional<ExtractedImage> image;
  if (IsIsoName(options.disc)) {
    std::string problem;
    image = ExtractedImage::Extract(Cp1250ToUtf8(options.disc), &problem);
    if (!image) {
      Write(stderr, "kolomir-check: " + Cp1250ToUtf8(problem) + "\n");
      // Status 1 and not 2: the command line was right, but the disc could not be checked.
      return 1;
    }
    // Goes to stderr so that stdout holds nothing but the report, which with --json must stay one
    // JSON object.
    Write(stderr, "kolomir-check: the files of " + Cp1250ToUtf8(options.disc) +
                      " as Windows reads them, extracted to " + image->folder() + "\n");
  }
  // Disc paths are kept in Windows-1250 from here on, so the image's UTF-8 folder name is
  // converted.
  std::string appDir = image ? Utf8ToCp1250(image->folder()) : options.disc;
  char last = appDir.back();
  // The checks append names straight to the root, so it must end in a separator. Either slash is
  // accepted: "disc/" stays as it is.
  if (last != FolderSeparator() && last != '\\' && last != '/') appDir += FolderSeparator();

  const CheckResult result = CheckDisc(appDir);
  Write(stdout, options.json ? JsonReport(MenuConfig, result.loadError, result.problems)
                             : TextReport(MenuConfig, result.loadError, result.problems,
                                          IsTerminal(stdout)));
  const bool failed = result.problems.Count(Severity::Error) > 0 ||
                      (options.strict && result.problems.Count(Severity::Warning) > 0);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace kolomir::check

int main(int argc, char** argv) {
  return kolomir::check::Run(argc, argv);
}
