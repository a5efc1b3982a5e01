/*
 * Runs the whole check of one disc folder and gathers the outcome in a CheckResult. It maps the
 * lines of the description, loads the description into the global MenuConfig, and then compares
 * the loaded values with the files on the disc, using the line map to place each problem. A load
 * error does not end the run: the checks go on with whatever MenuConfig holds. Since MenuConfig is
 * shared, runs must not overlap.
 */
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
  // The destructor releases the held closings on each way out, including the returns from the
  // handlers.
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

void CheckDescribedFiles(Disc& disc, const DescriptionLines& lines) {
  CheckForeignCharacters(disc, lines);
  Layout layout;
  CheckInterface(disc, MenuConfig.Interface, lines, layout);
  // The order matters: layout is passed to the interface and entry checks before CheckLayout gets
  // it, and the crawl goes to CheckEntries before it runs.
  PageCrawl pages(disc, disc.root + MenuConfig.Interface.HtmlRoot);
  CheckEntries(disc, MenuConfig, lines, pages, layout);
  // Set only when a single entry has both commands; Run in one entry and Install in another does
  // not count. Entries are numbered from 1.
  bool both = false;
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
    both |= !IsBlank(MenuConfig.Entries[i].Run) && !IsBlank(MenuConfig.Entries[i].Install);
  CheckLayout(disc, layout, both);
  pages.Run();
}

}  // namespace

// appDir must end in a separator: the description's path is appended to it directly, and the
// message for a missing description cuts off its last character.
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
  // Runs even without a description, so that the resulting load error is reported as well.
  result.loadError = Load(appDir);
  int stopLine = 0;
  if (result.loadError) {
    const LoadErrorText text =
        present ? DescribeLoadError(*result.loadError, lines, disc.shown)
                : LoadErrorText{0, "the menu shows \"" + ReportText(result.loadError->message) +
                                       "\" and a grey 678 x 490 window without buttons"};
    disc.problems.Error(description.AtLine(text.line), "load-error", kDescription, text.message);
    stopLine = text.line > 0 ? text.line : 1;
    disc.loadFailed = true;
  }
  try {
    if (present) {
      CheckDescriptionLines(disc, MenuConfig, lines, stopLine);
      CheckDescribedFiles(disc, lines);
    }
  } catch (const std::exception& e) {  // a file no check foresaw still ends in a row, not a crash
    disc.problems.Error(description, "check-stopped", kDescription,
                        std::string("the check of the described files stopped: ") + e.what());
  }
  // Outside the try block, so it also runs when the checks above were stopped.
  CheckAutorun(disc);
  result.problems = std::move(disc.problems);
  return result;
}

}  // namespace kolomir::check
