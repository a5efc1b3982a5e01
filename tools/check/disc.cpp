/*
 * Answers questions about files under the disc root and reports names that may fail on a burnt
 * disc. CheckExists goes through Lookup, which tries a cached folder listing before asking the
 * file system, and passes names it finds on to CheckSpelling. The Disc object carries the state
 * the checks share: cached lookups and decoded pictures, the sets that stop a name or file from
 * being checked twice, and the list of problems. Because of these caches, changes to the disc
 * during a run may go unnoticed.
 */
#include "disc.h"

#include "base/file.h"
#include "base/text1250.h"
#include "disc_names.h"

namespace kolomir::check {
namespace {

constexpr size_t kJolietNameLength = 64;
constexpr size_t kMaxPath = 260;  // with the terminating zero

bool OutsideCodePage(unsigned char c) {
  const char16_t u = Cp1250ToUnicode(c);
  return u >= 0x80 && u <= 0x9F;  // the five bytes Windows-1250 leaves undefined
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "\\") + part;
  return out;
}

// Windows finds a name whatever its letter case (CD, DVD and USB file systems alike) and drops the
// blanks and dots that end it: only readers with exact names care, so this is a note.
void CheckCase(Disc& disc, const Place& at, const std::string& relative) {
  std::vector<std::string> written = NameParts(relative);
  // "." and ".." are left alone, since dropping their dots would leave an empty part.
  if (!written.empty() && written.back() != "." && written.back() != "..") {
    std::string& last = written.back();
    while (!last.empty() && (last.back() == ' ' || last.back() == '.')) last.pop_back();
  }
  const std::vector<std::string> onDisc = SpellingOnDisc(disc.root, relative);
  // A different number of parts means the two spellings cannot be compared part by part, so
  // nothing is reported.
  if (onDisc.size() != written.size() || onDisc == written) return;
  disc.problems.Note(at, "name-case", relative,
                     "written \"" + relative + "\", the disc spells it \"" + Join(onDisc) +
                         "\": Windows finds it all the same; only a reader with exact names "
                         "(Linux, a case-sensitive folder) would not. To be safe, write it as "
                         "the disc spells it");
}

}  // namespace

// The root ends in "\", so a sibling folder does not match: with root "D:\disc\", "d:\DISC\a.bmp"
// gives "a.bmp", while "D:\disc2\a.bmp" gives nothing. The result keeps the letter case of full.
std::optional<std::string> Disc::Relative(const std::string& full) const {
  if (full.size() < root.size() ||
      UpperCaseLocale(full.substr(0, root.size())) != UpperCaseLocale(root))
    return std::nullopt;
  return full.substr(root.size());
}

Disc::Presence Disc::Lookup(const std::string& relative) {
  auto [it, fresh] = presence_.try_emplace(relative);
  // The new entry starts with both flags false, so returning here also stores the name as absent.
  if (fresh && !MayExist(relative)) return it->second;
  if (fresh) {
    const std::string full = root + relative;
    it->second.file = FileExists(full);
    it->second.folder = !it->second.file && FolderExists(full);
  }
  return it->second;
}

// False when the folder's names, read once, do not hold the name's last part: most names looked
// up and absent are the optional files beside the ones named.
bool Disc::MayExist(const std::string& relative) {
  const size_t cut = relative.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? "" : relative.substr(0, cut + 1);
  std::string last = relative.substr(cut == std::string::npos ? 0 : cut + 1);
  // A folder path with a dot anywhere, such as "..\" or "v1.0\", skips the listing, because its
  // parts may need resolving by the file system.
  if (last.empty() || last == "." || last == ".." || folder.find('.') != std::string::npos)
    return true;
  while (!last.empty() && (last.back() == ' ' || last.back() == '.')) last.pop_back();
  auto [it, fresh] = folderNames_.try_emplace(UpperCaseLocale(folder));
  if (fresh) it->second = FolderNames(root + folder);
  // A folder without a listing cannot rule a name out, so the answer is then true.
  return !it->second || it->second->count(UpperCaseLocale(last)) > 0;
}

const PictureCheck& Disc::FrameworkPicture(const std::string& relative, bool wantPixels) {
  auto [it, fresh] = frameworkPictures_.try_emplace(UpperCaseLocale(relative));
  // A picture first decoded without pixels is decoded again when a caller needs them; a failed one
  // is not retried. The new result overwrites the same map element, so references handed out
  // earlier stay valid and see it.
  if (fresh || (wantPixels && !it->second.pixels && it->second.ok()))
    it->second = CheckFrameworkPicture(root + relative, wantPixels);
  return it->second;
}

const PictureCheck& Disc::PagePicture(const std::string& relative) {
  auto [it, fresh] = pagePictures_.try_emplace(UpperCaseLocale(relative));
  if (fresh) it->second = CheckPagePicture(root + relative);
  return it->second;
}

// Asking also marks the file as seen, so call it only when the check will follow.
bool Disc::FirstLook(const std::string& relative) {
  return filesChecked.insert(UpperCaseLocale(relative)).second;
}

size_t PathLengthOnDisc(const std::string& relative) {
  return 3 + relative.size();
}

void CheckSpelling(Disc& disc, const Place& at, const std::string& relative) {
  // The key is the exact spelling, so the same file written in another letter case is checked
  // again. A repeated name is reported only at the place that came first.
  if (!disc.namesChecked.insert(relative).second) return;
  CheckCase(disc, at, relative);
  for (const std::string& part : NameParts(relative)) {
    if (part.size() > kJolietNameLength) {
      disc.problems.Warning(
          at, "name-too-long", relative,
          "the name \"" + part + "\" has " + std::to_string(part.size()) +
              " characters: a Joliet disc keeps at most 64, so the burnt disc names it "
              "otherwise and the menu cannot find it. Shorten the name");
      break;
    }
  }
  // A relative name of 256 characters gives 3 + 256 = 259 and passes; 257 gives 260 and is
  // reported.
  if (PathLengthOnDisc(relative) >= kMaxPath)
    disc.problems.Warning(
        at, "path-too-long", relative,
        "the full path on the disc (D:\\" + relative + ") has " +
            std::to_string(PathLengthOnDisc(relative)) +
            " characters: Windows opens at most 259, so the menu cannot open it. Use "
            "shorter folder names");
  for (char c : relative) {
    if (OutsideCodePage(static_cast<unsigned char>(c))) {
      disc.problems.Warning(at, "name-charset", relative,
                            "the name holds characters outside Windows-1250: the menu, which "
                            "names files in Windows-1250, may not find it. Rename it with "
                            "letters of Windows-1250");
      break;
    }
  }
}

bool CheckExists(Disc& disc, const Place& at, const std::string& relative, Want want) {
  const Disc::Presence found = disc.Lookup(relative);
  const bool exists = want == Want::File ? found.file : found.folder;
  // A name that exists as the wrong kind still has its spelling checked, though the result is
  // false. An absent name is not checked, as the disc has no spelling to compare it with.
  if (found.file || found.folder) CheckSpelling(disc, at, relative);
  return exists;
}

}  // namespace kolomir::check
