/*
 * Runs the kolomir-art command line from arguments to exit code. The arguments become Options, the
 * disc folder is brought to one form, and Load reads the menu description into the global
 * MenuConfig. Only then does control pass to MakeArt or WritePreview, whose count of failures
 * decides the exit code. Messages go to the streams the caller passes in, with Windows-1250 text
 * converted to UTF-8 on the way.
 */
#include "art_tool.h"

#include <new>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"
#include "make_art.h"
#include "menu/prefs.h"
#include "preview.h"

namespace kolomir::art {
namespace {

constexpr int kOk = 0, kFailed = 1, kUsageError = 2;

constexpr const char* kUsage =
    "usage: kolomir-art [--force] DISC\n"
    "       kolomir-art --preview DISC OUT.png\n"
    "Makes the files the menu reads for every button that DISC\\cdmenu\\menu.ini names, from the\n"
    "art beside them: N_0.png (idle) and N_1.png (lit), PNG with alpha (GIF, JPEG, or BMP named\n"
    "N_0.art.bmp also do), or N@2x_0.png and N@2x_1.png drawn at twice the size. Soft edges are\n"
    "blended over the background at the button's place; the shape is where the art is at least\n"
    "half opaque. Writes N_0.bmp, N_1.bmp, N_1.msk (and N@2x_... from 2x art). A background the\n"
    "description names as .bmp or .jpg is made from a .png of the same name. Files kolomir-art\n"
    "did not write are left alone unless --force is given.\n"
    "--preview draws the menu at start-up, each entry's lit button and the panel, at 96 and 192\n"
    "dots per inch, into OUT.png, from the files the menu reads.\n";

struct Options {
  bool force = false;
  bool preview = false;
  // Arguments that are not options, in the order given: DISC, then OUT.png for a preview.
  std::vector<std::string> names;
};

// Options may stand before, between or after the names. A lone "-" and an empty argument both
// count as names. On success names holds exactly one item, or two with --preview, and RunArtTool
// indexes it on that promise.
bool ParseArgs(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  for (const std::string& a : args) {
    if (a == "--force") {
      o.force = true;
    } else if (a == "--preview") {
      o.preview = true;
    } else if (a.size() > 1 && a[0] == '-') {
      err << "kolomir-art: unknown option " << Cp1250ToUtf8(a) << "\n";
      return false;
    } else {
      o.names.push_back(a);
    }
  }
  const size_t wanted = o.preview ? 2 : 1;
  if (o.names.size() != wanted) {
    err << "kolomir-art: " << (o.preview ? "--preview needs DISC and OUT.png" : "give one DISC")
        << "\n";
    return false;
  }
  return true;
}

// The disc folder the Windows way, ending in "\".
std::string RootOf(std::string disc) {
  for (char& c : disc)
    if (c == '/') c = '\\';
  // Needs a non-empty disc, which RunArtTool checks before calling. "D:/menu" becomes "D:\menu\",
  // so callers can append a relative name directly.
  if (disc.back() != '\\') disc += '\\';
  return disc;
}

// The description as the menu loads it; false when it could not be read at all.
bool Load(const std::string& root, std::ostream& err) {
  const std::string description = root + "cdmenu\\menu.ini";
  if (!FileExists(description)) {
    err << "kolomir-art: no cdmenu\\menu.ini in " << Cp1250ToUtf8(root) << "\n";
    return false;
  }
  MenuConfig.AppDir = root;
  try {
    LoadMenuConfig(description);
  } catch (const Exception& e) {
    // Not fatal: control goes on to return true, and the run continues with the part of the
    // description already in MenuConfig.
    err << "kolomir-art: warning: the menu stops reading menu.ini with \""
        << Cp1250ToUtf8(e.Message()) << "\"; what it read so far is used\n";
  } catch (const std::bad_alloc&) {
    err << "kolomir-art: out of memory reading menu.ini\n";
    return false;
  }
  return true;
}

}  // namespace

int RunArtTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised only as the sole argument; beside others, --help is an unknown option and
  // ends in a usage error.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kOk;
  }
  Options o;
  // The order matters: names[0] is certain to exist only once ParseArgs has returned true.
  if (!ParseArgs(args, o, err) || o.names[0].empty()) {
    err << kUsage;
    return kUsageError;
  }
  const std::string root = RootOf(o.names[0]);
  if (!Load(root, err)) return kFailed;
  try {
    const int failures =
        o.preview ? WritePreview(root, o.names[1], out, err) : MakeArt(root, o.force, out, err);
    return failures == 0 ? kOk : kFailed;
  } catch (const std::bad_alloc&) {
    err << "kolomir-art: out of memory\n";
    return kFailed;
  }
}

}  // namespace kolomir::art
