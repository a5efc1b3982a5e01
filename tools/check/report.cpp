/*
 * Turns the loaded configuration, an optional load error and the problems found into one UTF-8
 * string, as JSON or as plain text. The JSON is composed from the inside out: small functions
 * return finished fragments, which Object and Array join without looking into them. The text form
 * puts the summary and the grouped problems before the listing of what was loaded. Windows-1250
 * text is converted where it enters a fragment, so a finished fragment must not be converted
 * again. Entries and sounds are counted from 1 throughout, problem rows from 0.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "base/text1250.h"

namespace kolomir::check {
namespace {

// A JSON string of Windows-1250 text.
std::string Json(std::string_view cp1250) {
  std::string out = "\"";
  // Converted first and escaped after, so the escapes work on the bytes that are really written.
  // Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
  for (char c : Cp1250ToUtf8(cp1250)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Builds a JSON object member by member: on one line, or one member a line at an indent.
class Object {
 public:
  // A negative indent keeps the object on one line. Otherwise it is the column of the closing
  // brace, and members stand two columns further in.
  explicit Object(int indent = -1) : indent_(indent) { text_ = "{"; }
  // The value must already be JSON: text goes through Json first, while numbers, true, false and
  // null go in bare. The name is not escaped, so it has to be a plain literal.
  Object& Add(const char* name, const std::string& json) {
    // The count goes up inside this test, so the comma sees the number of earlier members, while
    // the test for the space below already includes this one.
    if (count_++ > 0) text_ += ",";
    if (indent_ >= 0) {
      text_ += "\n";
      text_.append(static_cast<size_t>(indent_) + 2, ' ');
    } else if (count_ > 1) {
      text_ += " ";
    }
    text_ += "\"";
    text_ += name;
    text_ += "\": ";
    text_ += json;
    return *this;
  }
  // To be called once, after the last Add: it appends the brace to the stored text itself.
  std::string Close() {
    if (indent_ >= 0) {
      text_ += "\n";
      text_.append(static_cast<size_t>(indent_), ' ');
    }
    text_ += "}";
    return text_;
  }

 private:
  int indent_;
  int count_ = 0;
  std::string text_;
};

std::string Number(int32_t n) {
  return std::to_string(n);
}

std::string Placement(const ButtonPlacement& p) {
  return Object().Add("x", Number(p.X)).Add("y", Number(p.Y)).Add("name", Json(p.Name)).Close();
}

std::string InterfaceJson(const InterfaceSettings& s) {
  // The indent of 2 fits an object that is itself a member of JsonReport's outer object: its
  // closing brace lines up with the "interface" key and its members stand at column 4.
  return Object(2)
      .Add("back_image", Json(s.BackImage))
      .Add("back_info_image", Json(s.BackInfoImage))
      .Add("mouse_hip_hop", s.MouseHipHop ? "true" : "false")
      .Add("html_root", Json(s.HtmlRoot))
      .Add("info_close_image", Placement(s.InfoCloseImage))
      .Add("info_install_image", Placement(s.InfoInstallImage))
      .Add("info_run_image", Placement(s.InfoRunImage))
      .Close();
}

// Every member is written even when empty or 0, unlike EntryText, so tools find the same keys in
// each entry. It stays on one line because Array gives each item a line.
std::string EntryJson(int32_t index, const MenuEntry& e) {
  return Object()
      .Add("index", Number(index))
      .Add("pic_name", Json(e.PicName))
      .Add("x", Number(e.X))
      .Add("y", Number(e.Y))
      .Add("html", Json(e.Html))
      .Add("run", Json(e.Run))
      .Add("install", Json(e.Install))
      .Add("sound", Number(e.Sound))
      .Close();
}

std::string SoundJson(int32_t index, const SoundSlot& s) {
  return Object()
      .Add("index", Number(index))
      .Add("name", Json(s.Name))
      .Add("size", Number(s.Size))
      .Close();
}

// A JSON array of items 1 to count, one a line.
template <typename Item>
std::string Array(int32_t count, Item item) {
  // Returned early so that an empty list has no line break between its brackets; a negative count
  // ends here too.
  if (count <= 0) return "[]";
  std::string out = "[";
  for (int32_t i = 1; i <= count; ++i) {
    // The fixed columns suit a member of an object at indent 0: items at 4, the closing bracket at
    // 2.
    out += i > 1 ? ",\n    " : "\n    ";
    out += item(i);
  }
  out += "\n  ]";
  return out;
}

std::string ErrorJson(const std::optional<LoadError>& error) {
  // The "error" key is there either way; null says that loading went through.
  if (!error) return "null";
  return Object().Add("kind", Json(error->kind)).Add("message", Json(error->message)).Close();
}

std::string PlacementText(const ButtonPlacement& p) {
  return std::to_string(p.X) + " " + std::to_string(p.Y) + " " + Cp1250ToUtf8(p.Name);
}

// Lines for unset fields are left out. Sound 0 means none, as the slots are numbered from 1.
std::string EntryText(int32_t index, const MenuEntry& e) {
  std::string out = "  " + std::to_string(index) + ". " + Cp1250ToUtf8(e.PicName) + " at " +
                    std::to_string(e.X) + ", " + std::to_string(e.Y) + "\n";
  if (!e.Html.empty()) out += "     page:    " + Cp1250ToUtf8(e.Html) + "\n";
  if (!e.Run.empty()) out += "     run:     " + Cp1250ToUtf8(e.Run) + "\n";
  if (!e.Install.empty()) out += "     install: " + Cp1250ToUtf8(e.Install) + "\n";
  if (e.Sound != 0) out += "     sound:   " + std::to_string(e.Sound) + "\n";
  return out;
}

const char* SeverityName(Severity s) {
  return s == Severity::Error ? "error" : s == Severity::Warning ? "warning" : "note";
}

const char* ScopeName(Scope s) {
  switch (s) {
    case Scope::Interface:
      return "interface";
    case Scope::Entry:
      return "entry";
    case Scope::Page:
      return "page";
    default:
      return "disc";
  }
}

// Fields that do not apply become null rather than 0 or "": the line when it is not positive, the
// entry number and the page outside their own scopes.
std::string ProblemJson(const Problem& p) {
  return Object()
      .Add("severity", Json(SeverityName(p.severity)))
      .Add("code", Json(p.code))
      .Add("message", Json(p.message))
      .Add("file", Json(p.file))
      .Add("line", p.line > 0 ? Number(p.line) : "null")
      .Add("where", Json(ScopeName(p.scope)))
      .Add("entry", p.scope == Scope::Entry ? Number(p.entry) : "null")
      .Add("page", p.scope == Scope::Page ? Json(p.page) : "null")
      .Close();
}

std::string ProblemsJson(const Problems& problems) {
  const std::vector<Problem>& rows = problems.Rows();
  // Array counts from 1 and the vector from 0, hence the i - 1.
  return Array(static_cast<int32_t>(rows.size()),
               [&](int32_t i) { return ProblemJson(rows[i - 1]); });
}

// Only 1 takes the singular: "0 errors", "1 error", "2 errors".
std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The reset at the end keeps the colour from running into the text that follows; without colour
// the text comes back unchanged.
std::string Paint(bool colour, const char* code, const std::string& text) {
  return colour ? std::string("\x1b[") + code + "m" + text + "\x1b[0m" : text;
}

std::string Summary(const Problems& problems, bool colour) {
  const int errors = problems.Count(Severity::Error), warnings = problems.Count(Severity::Warning);
  const int notes = problems.Count(Severity::Note);
  // A count of zero is left unpainted, so red or yellow appears only when there is something to
  // see. Notes are named only when there are some: two errors and one warning give "2 errors, 1
  // warning".
  return Paint(colour && errors, "1;31", Plural(errors, "error")) + ", " +
         Paint(colour && warnings, "1;33", Plural(warnings, "warning")) +
         (notes ? ", " + Plural(notes, "note") : "");
}

// The title is also the key by which ProblemsText collects its groups, so two groups must never
// share one; the entry number keeps entries with the same picture apart. For an entry problem,
// p.entry must be a valid index into config.Entries.
std::string GroupTitle(const Problem& p, const TMenuConfig& config) {
  switch (p.scope) {
    case Scope::Interface:
      return "Interface";
    case Scope::Entry:
      return "Entry " + std::to_string(p.entry) + " (" +
             Cp1250ToUtf8(config.Entries[p.entry].PicName) + ")";
    case Scope::Page:
      return "Page " + Cp1250ToUtf8(p.page);
    default:
      return "Disc";
  }
}

// Problems grouped by what uses the file: the disc, the interface, entries in order, pages in the
// order they were reached.
std::string ProblemsText(const Problems& problems, const TMenuConfig& config, bool colour) {
  std::vector<const Problem*> rows;
  for (const Problem& p : problems.Rows()) rows.push_back(&p);
  // Scopes sort by their order in the enum, so reordering Scope reorders the report. Pages compare
  // as equal, and only a stable sort then keeps them in the order they were added.
  std::stable_sort(rows.begin(), rows.end(), [](const Problem* a, const Problem* b) {
    if (a->scope != b->scope) return a->scope < b->scope;
    return a->scope == Scope::Entry && a->entry < b->entry;
  });
  std::vector<std::string> order;  // page groups stay together in the order first seen
  std::string out;
  // The map would give the titles alphabetically, so it only holds the text, and the vector above
  // decides the printing order.
  std::map<std::string, std::string> groups;
  for (const Problem* p : rows) {
    const std::string title = GroupTitle(*p, config);
    // Has to come before groups[title] is used below, as that creates the key and the title would
    // no longer look new.
    if (!groups.count(title)) order.push_back(title);
    static const char* const kLabels[] = {"error  ", "warning", "note   "};
    static const char* const kColours[] = {"31", "33", "36"};
    // Indexes both tables above, which must therefore follow the order of Severity: error,
    // warning, note. The labels are padded to seven characters so that the messages line up.
    const int s = static_cast<int>(p->severity);
    std::string line = "  " + Paint(colour, kColours[s], kLabels[s]);
    line += p->line > 0 ? "  line " + std::to_string(p->line) + ": " : "  ";
    if (!p->file.empty()) line += Cp1250ToUtf8(p->file) + ": ";
    groups[title] += line + Cp1250ToUtf8(p->message) + "\n";
  }
  for (const std::string& title : order)
    out += "\n" + Paint(colour, "1", title) + "\n" + groups[title];
  return out;
}

}  // namespace

std::string JsonReport(const TMenuConfig& config, const std::optional<LoadError>& error,
                       const Problems& problems) {
  // Index 0 of Entries is never asked for, as Array starts at 1; EntryCount is thus the last index
  // used, not one past it.
  auto entry = [&](int32_t i) { return EntryJson(i, config.Entries[i]); };
  auto sound = [&](int32_t i) { return SoundJson(i, config.Sounds[i]); };
  return Object(0)
             .Add("app_dir", Json(config.AppDir))
             .Add("error", ErrorJson(error))
             .Add("interface", InterfaceJson(config.Interface))
             .Add("entry_count", Number(config.EntryCount))
             .Add("entries", Array(config.EntryCount, entry))
             .Add("sound_count", Number(config.SoundCount))
             .Add("sounds", Array(config.SoundCount, sound))
             .Add("error_count", Number(problems.Count(Severity::Error)))
             .Add("warning_count", Number(problems.Count(Severity::Warning)))
             .Add("note_count", Number(problems.Count(Severity::Note)))
             .Add("problems", ProblemsJson(problems))
             .Close() +
         "\n";
}

std::string TextReport(const TMenuConfig& config, const std::optional<LoadError>& error,
                       const Problems& problems, bool colour) {
  const InterfaceSettings& s = config.Interface;
  std::string out = Summary(problems, colour) + " in " + Cp1250ToUtf8(config.AppDir) + "\n";
  out += ProblemsText(problems, config, colour);
  // The image tool's Check looks for this very text to cut the report off before the listing, so
  // the two have to change together.
  out += "\nDisc folder: " + Cp1250ToUtf8(config.AppDir) + "\n";
  out += error ? "Error: " + error->kind + ": " + Cp1250ToUtf8(error->message) + "\n"
               : std::string("Loaded without errors.\n");
  out += "\nInterface\n";
  out += "  back-image:         " + Cp1250ToUtf8(s.BackImage) + "\n";
  out += "  back-info-image:    " + Cp1250ToUtf8(s.BackInfoImage) + "\n";
  out += std::string("  mouse-hip-hop:      ") + (s.MouseHipHop ? "on" : "off") + "\n";
  out += "  html-root:          " + Cp1250ToUtf8(s.HtmlRoot) + "\n";
  out += "  info-close-image:   " + PlacementText(s.InfoCloseImage) + "\n";
  out += "  info-install-image: " + PlacementText(s.InfoInstallImage) + "\n";
  out += "  info-run-image:     " + PlacementText(s.InfoRunImage) + "\n";
  out += "\nEntries: " + std::to_string(config.EntryCount) + "\n";
  for (int32_t i = 1; i <= config.EntryCount; ++i) out += EntryText(i, config.Entries[i]);
  out += "\nSounds: " + std::to_string(config.SoundCount) + "\n";
  // Said on every disc: no check can tell where it will be started from.
  const std::string autorun =
      "\nNote: Windows 10 and 11 never start a disc's program by themselves: AutoPlay offers "
      "autorun.inf's open= program, and on a USB stick Windows ignores open= altogether. Tell "
      "users to start kolomir.exe from the disc's root.\n";
  for (int32_t i = 1; i <= config.SoundCount; ++i) {
    const SoundSlot& slot = config.Sounds[i];
    out += "  " + std::to_string(i) + ". " + Cp1250ToUtf8(slot.Name) + " (" +
           std::to_string(slot.Size) + " bytes)\n";
  }
  // The note goes last, after the sounds, although it is put together before them.
  return out + autorun;
}

}  // namespace kolomir::check
