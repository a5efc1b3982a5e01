// The loaded menu description: one global `MenuConfig` that every window reads.
// Tables are numbered from 1, each with a separate count. They start with room for 50 entries and
// 30 sounds and grow when a file holds more, so no file can write past a table.
// Texts are Windows-1250 bytes; bounded fields are cut when stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolomir {

constexpr size_t kNameLength = 30;   // PicName, Html, ButtonPlacement::Name, SoundSlot::Name
constexpr size_t kFileLength = 100;  // Run, Install

// A table numbered from 1 to Capacity(); Reach makes room for an index beyond the end.
template <typename T>
class Table {
 public:
  explicit Table(int32_t capacity) : items_(static_cast<size_t>(capacity)) {}

  // Raises std::out_of_range for an index outside 1..Capacity().
  T& operator[](int32_t index) { return items_.at(static_cast<size_t>(index) - 1); }
  const T& operator[](int32_t index) const { return items_.at(static_cast<size_t>(index) - 1); }
  int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }
  T& Reach(int32_t index) {
    if (index > Capacity()) items_.resize(static_cast<size_t>(index));
    return (*this)[index];
  }

 private:
  std::vector<T> items_;
};

struct ButtonPlacement {
  int32_t X = 0;
  int32_t Y = 0;
  std::string Name;  // base name of the button's files, at most 30 characters
};

struct InterfaceSettings {
  bool MouseHipHop = false;
  std::string BackImage;
  std::string BackInfoImage;
  std::string HtmlRoot;  // as read; the main window puts AppDir in front of it after loading
  ButtonPlacement InfoCloseImage;
  ButtonPlacement InfoInstallImage;
  ButtonPlacement InfoRunImage;
};

struct MenuEntry {
  void* Button = nullptr;  // the entry's button, set by the window that owns it
  std::string PicName;     // at most 30; empty: no picture
  int32_t X = 0;
  int32_t Y = 0;
  std::string Html;     // at most 30; empty: no info panel
  std::string Run;      // at most 100: a file, "EXIT" or "MINIMIZE"
  std::string Install;  // at most 100
  int32_t Sound = 0;    // index in the sound bank; 0: none
};

struct SoundSlot {
  std::string Name;                       // the name as written, upper-cased, at most 30 characters
  std::unique_ptr<unsigned char[]> Data;  // the whole file; none when it is empty or released
  int32_t Size = 0;
};

using MenuEntries = Table<MenuEntry>;
using SoundBank = Table<SoundSlot>;

struct TMenuConfig {
  std::string AppDir;  // the program's folder with its separator; set before loading
  InterfaceSettings Interface;
  SoundBank Sounds{30};
  int32_t SoundCount = 0;
  MenuEntries Entries{50};
  int32_t EntryCount = 0;
  bool SoundsReleased = false;  // FreeSounds has run: nothing may play any more
};

extern TMenuConfig MenuConfig;

}  // namespace kolomir
