#include "menu/prefs.h"

#include <new>

#include "base/errors.h"
#include "base/text1250.h"
#include "menu/ini_reader.h"
#include "menu/line_reader.h"
#include "menu/text_rules.h"

namespace kolomir {

TMenuConfig MenuConfig;

namespace {

const std::string kInterface = "interface";

void ResetTables(TMenuConfig& config) {
  for (int32_t i = 1; i <= config.Sounds.Capacity(); ++i) config.Sounds[i] = SoundSlot{};
  for (int32_t i = 1; i <= config.Entries.Capacity(); ++i) {
    MenuEntry& entry = config.Entries[i];
    entry.PicName.clear();
    entry.Html.clear();
    entry.Sound = 0;
  }
  config.EntryCount = 0;
  config.SoundCount = 0;
  config.SoundsReleased = false;
}

// "x y name": each field is stored as soon as it is converted, so a bad Y leaves X set.
void StorePlacement(const std::string& value, int32_t& x, int32_t& y, std::string& name) {
  x = StrToInt(ExtractWord(1, value, " "));
  y = StrToInt(ExtractWord(2, value, " "));
  name = CutTo(ExtractWord(3, value, " "), kNameLength);
}

void ReadPlacement(const IniFile& ini, const std::string& key, ButtonPlacement& placement) {
  StorePlacement(ini.ReadString(kInterface, key, ""), placement.X, placement.Y, placement.Name);
}

// The file is read once for all the keys: each opening of a file costs a start-up more than
// reading it.
void ReadInterface(const IniFile& ini, InterfaceSettings& settings) {
  settings.BackImage = ini.ReadString(kInterface, "back-image", "");
  settings.BackInfoImage = ini.ReadString(kInterface, "back-info-image", "");
  int32_t hipHop = 0;
  settings.MouseHipHop =
      TryStrToInt(ini.ReadString(kInterface, "mouse-hip-hop", ""), hipHop) && hipHop != 0;
  ReadPlacement(ini, "info-close-image", settings.InfoCloseImage);
  ReadPlacement(ini, "info-install-image", settings.InfoInstallImage);
  ReadPlacement(ini, "info-run-image", settings.InfoRunImage);
  settings.HtmlRoot = ini.ReadString(kInterface, "html-root", "");
}

// Skips lines up to and including the first "[SECTIONS]" line; false when the file ends first
// (also when the marker is the last line).
bool FindMarker(LineReader& reader) {
  std::string current;
  while (!reader.Eof()) {
    if (UpperCaseAscii(TrimControl(current)) == "[SECTIONS]") return true;
    current = reader.ReadLine();
  }
  return false;
}

// KEY=VALUE, split by the word rule at "=": the value never holds a "=" and keeps its blanks.
void StoreKeyLine(const std::string& line, MenuEntry& entry) {
  std::string key = UpperCaseAscii(ExtractWord(1, line, "="));
  std::string value = ExtractWord(2, line, "=");
  if (key == "PIC") {
    StorePlacement(value, entry.X, entry.Y, entry.PicName);
  } else if (key == "HTML") {
    entry.Html = CutTo(value, kNameLength);
  } else if (key == "RUN") {
    entry.Run = CutTo(value, kFileLength);
  } else if (key == "INSTALL") {
    entry.Install = CutTo(value, kFileLength);
  } else if (key == "SOUND") {
    int32_t sound = AddSound(value);
    entry.Sound = sound;
  }
}

void ReadEntries(LineReader& reader, TMenuConfig& config) {
  config.Entries.Reach(1);
  config.EntryCount = 1;
  while (!reader.Eof()) {
    std::string line = reader.ReadLine();
    if (!IsBlank(line)) {
      StoreKeyLine(line, config.Entries[config.EntryCount]);
    } else if (!config.Entries[config.EntryCount].PicName.empty()) {
      config.Entries.Reach(config.EntryCount + 1);
      ++config.EntryCount;
    }
  }
  while (config.EntryCount > 0 && config.Entries[config.EntryCount].PicName.empty())
    --config.EntryCount;
}

// A file saved in UTF-8 or UTF-16 is converted once, and both parts read that text, so that
// every rule sees Windows-1250 characters; a Windows-1250 file is read again line by line.
LineReader EntryReader(const std::string& path, const IniFile& ini) {
  if (ini.Converted()) return LineReader(ini.Text(), ini.ReadError());
  return LineReader(path);
}

void Load(const std::string& path, TMenuConfig& config) {
  ResetTables(config);
  const IniFile ini(path, IniFile::Unmarked::kUtf8WhenValid);
  ReadInterface(ini, config.Interface);
  LineReader reader = EntryReader(path, ini);
  if (FindMarker(reader)) ReadEntries(reader, config);
  reader.Close();
}

}  // namespace

void LoadMenuConfig(const std::string& path) {
  try {
    Load(path, MenuConfig);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory();
  }
}

}  // namespace kolomir
