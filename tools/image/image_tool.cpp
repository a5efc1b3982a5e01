/*
 * Makes an ISO image of a disc folder and proves it by reading it back. RunImageTool parses the
 * arguments and hands them to Build, which checks the folder, works out the file order, the art to
 * omit and the label, runs xorriso, and ends with CheckImage on the result. Paths and xorriso's
 * arguments are UTF-8, while the menu's own functions take Windows-1250, so Build keeps the
 * folder's name in both forms. Each step before xorriso can still stop without touching an
 * existing image.
 */
#include "image_tool.h"

#include <filesystem>
#include <optional>
#include <set>

#include "base/file.h"
#include "base/text1250.h"
#include "disc_check.h"
#include "iso_image.h"
#include "menu/ini_reader.h"
#include "menu/menu_config.h"
#include "read_order.h"
#include "report.h"

namespace kolomir::image {
namespace {

namespace fs = std::filesystem;

// The exit codes: 1 for an image refused, not made or found faulty, 2 for a wrong command line.
constexpr int kOk = 0, kFailed = 1, kUsageError = 2;
// Counted in UTF-16 units: Joliet stores two bytes a character in a label field of 32 bytes.
constexpr size_t kJolietLabel = 16;

constexpr const char* kUsage =
    "usage: kolomir-image [--force] DISC OUT.iso\n"
    "Checks DISC as kolomir-check does and makes OUT.iso of it with xorriso: ISO 9660 with\n"
    "Joliet (the names Windows reads) and Rock Ridge, labelled with autorun.inf's label=, the\n"
    "files the menu reads at start-up first and in that order. kolomir-art's art is left out.\n"
    "Errors stop it unless --force is given. The image is then read back and checked again.\n";

struct Options {
  bool force = false;
  std::vector<std::string> names;
};

fs::path PathOf(const std::string& utf8) {
  // Through u8string, because a path built from a plain string is read in the system's own narrow
  // encoding, which need not be UTF-8.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// The Windows-1250 name the way it lies on this file system, disc-relative, "/" between parts.
std::string NativeRelative(const std::string& root, const std::string& name) {
  // Both parts go through NativePath so that the lengths agree. The root must end in "/", as Build
  // sees to, or the result would begin with one.
  return NativePath(root + name).substr(NativePath(root).size());
}

// Every file below the folder, relative, "/" between the parts.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> files;
  std::error_code ec;
  // Errors arrive in ec instead of being thrown, and a failed step ends the walk with the files
  // found so far. Only regular files are listed, so empty folders are never compared.
  for (auto it = fs::recursive_directory_iterator(PathOf(folder), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file(ec)) files.insert(Utf8Of(fs::relative(it->path(), PathOf(folder), ec)));
  return files;
}

int Errors(const check::CheckResult& result) {
  return result.problems.Count(check::Severity::Error);
}

// The checker's findings on a folder, printed.
check::CheckResult Check(const std::string& folder, std::ostream& out) {
  // Must run before the report below, which prints from the shared MenuConfig.
  check::CheckResult result = check::CheckDisc(Utf8ToCp1250(folder));
  // The summary and the problems; what the menu loaded is kolomir-check's to show.
  const std::string report =
      check::TextReport(MenuConfig, result.loadError, result.problems, false);
  // The + 1 keeps the line break that the search text begins with, which leaves a blank line after
  // the problems.
  out << report.substr(0, report.find("\nDisc folder: ") + 1);
  return result;
}

std::vector<std::string> XorrisoArguments(const std::string& disc, const std::string& iso,
                                          const std::string& label,
                                          const std::vector<std::string>& order,
                                          const std::vector<std::string>& leftOut) {
  // Patterns off: names are taken as written, whatever characters they hold.
  std::vector<std::string> args = {"-report_about",   "SORRY", "-local_charset", "UTF-8",
                                   "-iso_rr_pattern", "off",   "-disk_pattern",  "off",
                                   "-outdev",         iso,     "-joliet",        "on",
                                   "-rockridge",      "on"};
  // The order of the arguments counts, as xorriso carries them out one after another: settings
  // first, then the folder is mapped, and only then can names in the image be removed or weighted.
  if (!label.empty()) args.insert(args.end(), {"-volid", label});
  args.insert(args.end(), {"-map", disc, "/"});
  // This -rm takes the files out of the image being put together, not out of the folder on disk.
  for (const std::string& name : leftOut) args.insert(args.end(), {"-rm", "/" + name, "--"});
  // The higher the weight, the lower the block address.
  int weight = static_cast<int>(order.size());
  // Three names get the weights 3, 2 and 1, so the first one read lies first on the disc.
  for (const std::string& name : order)
    args.insert(args.end(),
                {"-find", "/" + name, "-exec", "sort_weight", std::to_string(weight--), "--"});
  args.insert(args.end(), {"-commit", "-end"});
  return args;
}

// The image's files against the folder's: a name Joliet changed shows as one missing, one new.
int CompareNames(const std::set<std::string>& expected, const std::set<std::string>& found,
                 std::ostream& err) {
  // A renamed file counts as two differences, one from each loop.
  int differences = 0;
  for (const std::string& name : expected)
    if (!found.count(name)) {
      err << "kolomir-image: " << name << " is not on the image under that name\n";
      ++differences;
    }
  for (const std::string& name : found)
    if (!expected.count(name)) {
      err << "kolomir-image: the image has " << name << ", which the folder has not\n";
      ++differences;
    }
  return differences;
}

// The image read back as Windows reads it: every file under the folder's name, checked again.
int CheckImage(const std::string& iso, const std::string& disc, const std::set<std::string>& art,
               std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<check::ExtractedImage> image = check::ExtractedImage::Extract(iso, &problem);
  if (!image) {
    err << "kolomir-image: the image cannot be read back: " << problem << "\n";
    return kFailed;
  }
  std::set<std::string> expected = FilesBelow(disc);
  // The art was left out on purpose and would otherwise be reported as missing.
  for (const std::string& name : art) expected.erase(name);
  const int renamed = CompareNames(expected, FilesBelow(image->folder()), err);
  out << "kolomir-image: the image read back as Windows reads it (" << image->folder() << "):\n";
  const int errors = Errors(Check(image->folder(), out));
  // --force has no say here: errors the folder already had are found again on the image and still
  // give kFailed.
  if (renamed == 0 && errors == 0) return kOk;
  err << "kolomir-image: the image has " << errors << " errors and " << renamed
      << " names that differ from the folder's\n";
  return kFailed;
}

bool Inside(const std::string& file, const std::string& folder) {
  std::error_code ec;
  // weakly_canonical also accepts a file that does not exist yet, as the image usually does not,
  // and it resolves links and ".." so that both paths compare as text.
  const std::string f = Utf8Of(fs::weakly_canonical(PathOf(file), ec));
  // The added "/" keeps a neighbour apart: "/a/disc2/x.iso" does not begin with "/a/disc/".
  const std::string d = Utf8Of(fs::weakly_canonical(PathOf(folder), ec)) + "/";
  return f.starts_with(d);
}

// False makes the caller print the usage. A lone "-" counts as a name, and --force may stand
// anywhere.
bool ParseArgs(const std::vector<std::string>& args, Options& o) {
  for (const std::string& a : args) {
    if (a == "--force")
      o.force = true;
    else if (a.size() > 1 && a[0] == '-')
      return false;
    else
      o.names.push_back(a);
  }
  return o.names.size() == 2 && !o.names[0].empty() && !o.names[1].empty();
}

int Build(const Options& o, std::ostream& out, std::ostream& err) {
  std::string disc = o.names[0];
  // ParseArgs has ruled out an empty name, so back() is valid. File names are appended directly to
  // this path later, which needs the slash.
  if (disc.back() != '/') disc += '/';
  const std::string& iso = o.names[1];
  const std::string root = Utf8ToCp1250(disc);
  if (Inside(iso, disc)) {
    err << "kolomir-image: " << iso << " lies inside " << disc << ": it would go onto itself\n";
    return kFailed;
  }
  const check::CheckResult before = Check(disc, out);
  if (Errors(before) > 0 && !o.force) {
    err << "kolomir-image: not making the image: the check found " << Errors(before)
        << " errors (give --force to make it anyway)\n";
    return kFailed;
  }
  if (Errors(before) > 0) {
    err << "kolomir-image: making the image anyway; on the burnt disc:\n";
    for (const check::Problem& p : before.problems.Rows())
      if (p.severity == check::Severity::Error) err << "  " << Cp1250ToUtf8(p.message) << "\n";
  }
  std::vector<std::string> order, leftOut;
  for (const std::string& name : StartupReadOrder(root))
    order.push_back(NativeRelative(root, name));
  // One set serves twice: for what xorriso leaves out and for what CheckImage does not expect to
  // find.
  std::set<std::string> art;
  for (const std::string& name : ArtFiles(root)) art.insert(NativeRelative(root, name));
  leftOut.assign(art.begin(), art.end());
  bool cut = false;
  const std::string label =
      VolumeLabel(ReadIniString(root + "autorun.inf", "autorun", "label", ""), &cut);
  if (cut)
    err << "kolomir-image: warning: the label is cut to " << kJolietLabel
        << " characters, as Joliet keeps no more: \"" << label << "\"\n";
  if (label.empty())
    err << "kolomir-image: warning: autorun.inf has no label=: the disc is labelled ISOIMAGE\n";
  std::error_code ec;
  fs::remove(PathOf(iso), ec);  // xorriso would add a session to an image that is there
  std::string log;
  const int status = check::RunXorriso(XorrisoArguments(disc, iso, label, order, leftOut), &log);
  // Negative when xorriso could not be started, positive when it ran and failed; its log is shown
  // in both cases.
  if (status != 0) {
    err << "kolomir-image: xorriso "
        << (status < 0 ? "could not be run (install it: apt-get install xorriso)" : "failed")
        << "\n"
        << log;
    return kFailed;
  }
  out << "kolomir-image: wrote " << iso << " (label \"" << label << "\"); " << order.size()
      << " start-up files first, in reading order; " << leftOut.size() << " art files left out\n";
  // The image is already written at this point and stays on disk even if this check fails.
  return CheckImage(iso, disc, art, out, err);
}

}  // namespace

std::string VolumeLabel(const std::string& label, bool* cut) {
  std::u16string text = Cp1250ToUtf16(label);
  *cut = text.size() > kJolietLabel;
  // Cut first and trimmed after, so a cut that falls behind a space leaves none at the end:
  // "Kolomir Springs Disc" is cut to 16 characters, the last a space, and becomes "Kolomir
  // Springs".
  if (*cut) text.resize(kJolietLabel);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return Cp1250ToUtf8(Utf16ToCp1250(text));
}

int RunImageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help counts only as the sole argument; beside others it is an unknown option and ends as a
  // usage error.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kOk;
  }
  Options o;
  if (!ParseArgs(args, o)) {
    err << kUsage;
    return kUsageError;
  }
  return Build(o, out, err);
}

}  // namespace kolomir::image
