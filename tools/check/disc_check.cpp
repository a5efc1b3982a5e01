#include "disc_check.h"

#include <new>

#include "base/errors.h"
#include "base/file.h"
#include "checks.h"
#include "description_lines.h"
#include "menu/prefs.h"
#include "menu/text_rules.h"

namespace kolomir::check {
namespace {

constexpr const char* kDescription = "cdmenu\\menu.ini";

// Loaded as the menu loads it: with the closings of the files read held until it is done.
std::optional<LoadError> Load(const std::string& appDir) {
  struct HeldWhileLoading {
    HeldWhileLoading() { HoldFileClosings(); }
    ~HeldWhileLoading() { CloseHeldFiles(); }
  } held;
  MenuConfig.AppDir = appDir;
  try {
    LoadMenuConfig(appDir + kDescription);
  } catch (const Exception& e) {
    return LoadError{e.ClassName(), e.Message()};
  } catch (const std::bad_alloc&) {
    return LoadError{"EOutOfMemory", "Out of memory"};
  } catch (const std::exception& e) {
    return LoadError{"Exception", e.what()};
  }
  return std::nullopt;
}

std::string WithBackslashes(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

bool BadPlacement(const std::string& value) {
  int32_t n;
  return !TryStrToInt(ExtractWord(1, value, " "), n) || !TryStrToInt(ExtractWord(2, value, " "), n);
}

// The line the loader's error comes from, where it can be told: a malformed placement or PIC
// value, or a sound file that cannot be opened. 0 when it cannot.
int LoadErrorLine(const LoadError& error, const DescriptionLines& lines,
                  const std::string& appDir) {
  if (error.kind == "EConvertError") {
    for (const char* key : {"info-close-image", "info-install-image", "info-run-image"}) {
      auto it = lines.interfaceKeys.find(key);
      if (it == lines.interfaceKeys.end()) return 0;
      if (BadPlacement(it->second.value)) return it->second.line;
    }
    for (const EntryLines& entry : lines.entries)
      if (entry.pic.line && BadPlacement(entry.pic.value)) return entry.pic.line;
  }
  if (error.kind == "EFOpenError") {
    for (const EntryLines& entry : lines.entries)
      if (entry.sound.line && error.message == "Cannot open file " + appDir + entry.sound.value)
        return entry.sound.line;
  }
  return 0;
}

void CheckDescribedFiles(Disc& disc, const DescriptionLines& lines) {
  CheckForeignCharacters(disc, lines);
  CheckInterface(disc, MenuConfig.Interface, lines);
  PageCrawl pages(disc, disc.root + MenuConfig.Interface.HtmlRoot);
  CheckEntries(disc, MenuConfig, lines, pages);
  pages.Run();
}

}  // namespace

CheckResult CheckDisc(const std::string& appDir) {
  CheckResult result;
  Disc disc;
  disc.root = WithBackslashes(appDir);
  disc.shown = appDir;
  const Place description{Scope::Disc, 0, "", 0};
  const bool present = FileExists(disc.root + kDescription);
  const DescriptionLines lines =
      present ? LocateLines(disc.root + kDescription) : DescriptionLines{};
  if (!present)
    disc.problems.Error(description, "no-description", kDescription,
                        "no cdmenu\\menu.ini in " + appDir.substr(0, appDir.size() - 1));
  result.loadError = Load(appDir);
  if (result.loadError)
    disc.problems.Error(description.AtLine(LoadErrorLine(*result.loadError, lines, appDir)),
                        "load-error", kDescription,
                        "the menu shows \"" + ReportText(result.loadError->message) + "\" (" +
                            result.loadError->kind + ")");
  try {
    if (present) CheckDescribedFiles(disc, lines);
  } catch (const std::exception& e) {  // a file no check foresaw still ends in a row, not a crash
    disc.problems.Error(description, "check-stopped", kDescription,
                        std::string("the check of the described files stopped: ") + e.what());
  }
  CheckAutorun(disc);
  result.problems = std::move(disc.problems);
  return result;
}

}  // namespace kolomir::check
