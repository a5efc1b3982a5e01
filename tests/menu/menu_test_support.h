// Shared pieces of the menu tests: a fresh MenuConfig per test, a disc folder, a recording player.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file.h"
#include "menu/prefs.h"
#include "support/temp_dir.h"

namespace kolomir::test {

// Remembers every call the sound bank makes, with the bytes it was asked to play.
class RecordingPlayer : public SoundPlayer {
 public:
  void Play(const void* data, int32_t size) override {
    const auto* bytes = static_cast<const char*>(data);
    calls.push_back(data ? "play " + std::string(bytes, bytes + size) : "play none");
  }
  void Stop() override { calls.push_back("stop"); }
  void Prepare() override { calls.push_back("prepare"); }
  std::vector<std::string> calls;
};

// A disc folder whose files change only between runs of the program: a write first closes what the
// run before held, as the program's end would.
class StartUpDisc : public TempDir {
 public:
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    CloseHeldFiles();
    HoldFileClosings();
    return TempDir::Write(relative, bytes);
  }
};

// A disc folder with cdmenu\menu.ini; MenuConfig starts from zero as at program start, and the
// files read are closed together afterwards, as while the program starts.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    SetSoundPlayer(&player);
    HoldFileClosings();
  }
  void TearDown() override {
    CloseHeldFiles();
    SetSoundPlayer(nullptr);
  }

  std::string MenuPath() const { return disc.dir() + "cdmenu\\menu.ini"; }
  // Writes menu.ini with the given bytes and loads it.
  void LoadFile(const std::string& bytes) {
    disc.Write("cdmenu/menu.ini", bytes);
    LoadMenuConfig(MenuPath());
  }
  // A valid interface part, then "[SECTIONS]" and body (CR LF line ends are the caller's).
  static std::string WithInterface(const std::string& body) {
    return "[interface]\r\ninfo-close-image=1 2 c\r\ninfo-install-image=3 4 i\r\n"
           "info-run-image=5 6 r\r\n[SECTIONS]\r\n" +
           body;
  }

  StartUpDisc disc;
  RecordingPlayer player;
};

}  // namespace kolomir::test
