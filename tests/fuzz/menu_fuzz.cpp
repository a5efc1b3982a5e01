// menu.ini from bytes: the INI reader on the keys the program reads, then the whole loader.
// The description is written to a folder of this process, as the loader reads files by name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/errors.h"
#include "menu/ini_reader.h"
#include "menu/prefs.h"

namespace {

const std::string& Disc() {
  static const std::string dir = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("kolomir-fuzz-menu-" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "cdmenu");
    // A sound for the SOUND lines that name it.
    std::ofstream(path / "cdmenu" / "click.wav", std::ios::binary) << "RIFF\4\0\0\0WAVE";
    return path.string() + "/";
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& disc = Disc();
  const std::string ini = disc + "cdmenu\\menu.ini";
  std::ofstream(disc + "cdmenu/menu.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (const char* key : {"back-image", "html-root", "info-run-image", "mouse-hip-hop", ""})
    kolomir::ReadIniString(ini, "interface", key, "default");
  kolomir::ReadIniString(ini, "", "", "");
  kolomir::MenuConfig = kolomir::TMenuConfig{};
  kolomir::MenuConfig.AppDir = disc;
  try {
    kolomir::LoadMenuConfig(ini);
  } catch (const kolomir::Exception&) {
    // The loader's errors are the expected outcome of a damaged description.
  }
  kolomir::FreeSounds();
  return 0;
}
