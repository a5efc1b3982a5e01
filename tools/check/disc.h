// The disc being checked: its root, the problems found so far, and the checks every named file
// goes through (it exists as the kind the menu wants, and its name will hold on the burnt disc).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "picture_check.h"
#include "problems.h"

namespace kolomir::check {

enum class Want { File, Folder };

struct Disc {
  std::string root;   // the disc folder, "\" between parts, ending in "\"; AppDir for every name
  std::string shown;  // the disc folder as the author wrote it, for quoting the menu's messages
  Problems problems;
  bool loadFailed = false;  // the loader raised an error: it is the problem of what it left
  std::set<std::string> namesChecked;  // disc-relative names whose spelling was checked
  std::set<std::string> filesChecked;  // upper-cased names of files whose contents were checked

  // What the disc holds under a disc-relative name, looked up once per name.
  struct Presence {
    bool file = false;
    bool folder = false;
  };
  Presence Lookup(const std::string& relative);
  // A picture decoded once per file: as the framework loads it (by extension), or as a page's.
  const PictureCheck& FrameworkPicture(const std::string& relative, bool wantPixels);
  const PictureCheck& PagePicture(const std::string& relative);

  // The disc-relative part of a full name, or nothing when it lies outside the disc.
  std::optional<std::string> Relative(const std::string& full) const;
  // True the first time a file's contents come up for checking (names match without case).
  bool FirstLook(const std::string& relative);

 private:
  bool MayExist(const std::string& relative);

  std::map<std::string, Presence> presence_;
  std::map<std::string, std::optional<std::set<std::string>>> folderNames_;  // upper-cased folder
  std::map<std::string, PictureCheck> frameworkPictures_, pagePictures_;
};

// True when the disc-relative name exists as wanted. Either way its spelling is checked once:
// letter case against the disc, part and path lengths, characters outside Windows-1250.
bool CheckExists(Disc& disc, const Place& at, const std::string& relative, Want want);
// The spelling checks alone, for a name that exists.
void CheckSpelling(Disc& disc, const Place& at, const std::string& relative);
// "D:\" + the name: how long the full path is on the burnt disc.
size_t PathLengthOnDisc(const std::string& relative);

}  // namespace kolomir::check
