// The real kolomir.exe on buttons kolomir-art made from soft-edged PNG art, at 96 and at 192
// dots per inch (2x art for one button, 1x art scaled by the menu for the other): the screen
// shows no fringe of a key colour round them, lit or idle, and shows what the preview shows.
// Screenshots go to artifacts/.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "art_tool.h"
#include "base/wide.h"
#include "menu/menu_config.h"
#include "picture_io.h"
#include "preview.h"
#include "support/menu_process_win32.h"
#include "support/screen_dpi_win32.h"
#include "support/window_shot_win32.h"

namespace kolomir::test {
namespace {

std::string Bytes(const std::vector<unsigned char>& v) {
  return std::string(v.begin(), v.end());
}

// A round button: a disc with an edge one (1x) or two (2x) pixels soft, in one colour.
Bitmap32 RoundArt(int size, uint32_t colour) {
  Bitmap32 art(size, size);
  const double c = size / 2.0, r = size / 2.0 - 1, soft = size / 40.0 + 0.5;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const double a = std::clamp((r - d) / soft + 0.5, 0.0, 1.0);
      art.At(x, y) = static_cast<uint32_t>(std::lround(a * 255)) << 24 | colour;
    }
  return art;
}

Bitmap32 Gradient(int w, int h) {
  Bitmap32 bg(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bg.At(x, y) = static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x70;
  return bg;
}

void WriteDisc(const DiscFolder& disc) {
  disc.Write(L"cdmenu\\menu.ini",
             "[interface]\r\nback-image=cdmenu\\back.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
             "info-close-image=236 404 cdmenu\\p\r\ninfo-install-image=16 404 cdmenu\\p\r\n"
             "info-run-image=126 404 cdmenu\\p\r\nhtml-root=cdmenu\\\r\n\r\n[SECTIONS]\r\n"
             "PIC=20 30 cdmenu\\a\r\nRUN=EXIT\r\n\r\nPIC=130 30 cdmenu\\b\r\nRUN=EXIT\r\n\r\n");
  disc.Write(L"cdmenu\\back.png", art::EncodePng(Gradient(240, 120), false));
  disc.Write(L"cdmenu\\panel.png", art::EncodePng(Gradient(320, 450), false));
  // a: drawn at 2x; b and the panel's: at 1x.
  disc.Write(L"cdmenu\\a@2x_0.png", art::EncodePng(RoundArt(120, 0x20C040), true));
  disc.Write(L"cdmenu\\a@2x_1.png", art::EncodePng(RoundArt(120, 0xF0A020), true));
  disc.Write(L"cdmenu\\b_0.png", art::EncodePng(RoundArt(60, 0x2040E0), true));
  disc.Write(L"cdmenu\\b_1.png", art::EncodePng(RoundArt(60, 0xE0E040), true));
  disc.Write(L"cdmenu\\p_0.png", art::EncodePng(RoundArt(30, 0x808080), true));
  disc.Write(L"cdmenu\\p_1.png", art::EncodePng(RoundArt(30, 0xC0C0C0), true));
}

int RunArt(const std::vector<std::string>& args, std::string* out) {
  std::ostringstream text, errors;
  const int status = art::RunArtTool(args, text, errors);
  *out = text.str() + errors.str();
  return status;
}

// Where the preview put the menu drawn at a DPI.
POINT MenuInPreview(const std::string& out, int dpi) {
  const std::string key = "preview at " + std::to_string(dpi) + " dpi: menu at ";
  const size_t at = out.find(key);
  POINT p{-1, -1};
  if (at == std::string::npos) return p;
  std::istringstream in(out.substr(at + key.size()));
  char comma = 0;
  in >> p.x >> comma >> p.y;
  return p;
}

// Near the key colours authors use (magenta, its blends with the art's and background's colours).
bool KeyLike(uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 0xB0 && b > 0xB0 && g < 0x70;
}

bool InShape(const art::DrawnButton& b, int x, int y) {
  if (!b.shape) return x < b.idle.width && y < b.idle.height;
  for (const button::Rect& r : *b.shape)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

struct Count {
  int compared = 0, differing = 0, keyLike = 0;
};

// The button's pixels on the screen against `face` inside its shape (and, round it, against the
// preview's menu), and every pixel of its rectangle and a 3-pixel ring checked for a key colour.
Count Compare(const Bitmap32& shot, const Bitmap32& preview, POINT at, const art::DrawnButton& b,
              const Bitmap32& face) {
  Count n;
  for (int y = -3; y < face.height + 3; ++y)
    for (int x = -3; x < face.width + 3; ++x) {
      const int sx = b.left + x, sy = b.top + y;
      if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
      const uint32_t seen = shot.At(sx, sy) & 0xFFFFFF;
      n.keyLike += KeyLike(seen);
      const bool inside = x >= 0 && y >= 0 && InShape(b, x, y);
      const uint32_t want = inside ? face.At(x, y) : preview.At(at.x + sx, at.y + sy) & 0xFFFFFF;
      ++n.compared;
      n.differing += seen != want;
    }
  return n;
}

void ExpectSame(const Count& n, const char* what, int dpi) {
  EXPECT_GT(n.compared, 100) << what << " at " << dpi;
  EXPECT_EQ(n.differing, 0) << what << " at " << dpi << ": " << n.differing << " of " << n.compared
                            << " pixels differ from the preview";
  EXPECT_EQ(n.keyLike, 0) << what << " at " << dpi << ": pixels of a key colour round the button";
}

// The menu on the disc at a DPI, idle and with each entry lit, against kolomir-art's preview.
void ExpectMenuAsPreviewed(const DiscFolder& disc, int dpi) {
  SCOPED_TRACE(dpi);
  ScreenDpi screen(dpi);
  const std::string root = Narrow(disc.path());
  std::string out;
  ASSERT_EQ(RunArt({"--preview", root, root + "preview.png"}, &out), 0) << out;
  std::ifstream file(std::filesystem::path(disc.path() + L"preview.png"), std::ios::binary);
  const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), {});
  const std::optional<Bitmap32> preview = art::DecodePicture(png, nullptr);
  ASSERT_TRUE(preview);
  const POINT at = MenuInPreview(out, dpi);
  ASSERT_GE(at.x, 0) << out;

  MenuProcess process(disc);
  HWND main = process.WaitForWindow(L"frmMain");
  ASSERT_TRUE(main);
  SetCursorPos(1000, 700);
  SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(600);
  const Bitmap32 idle = CaptureWindow(main);
  const std::filesystem::path artifacts(KOLOMIR_ARTIFACTS_DIR);
  std::filesystem::create_directories(artifacts);
  const std::wstring name = L"art-" + std::to_wstring(dpi);
  SaveBmp(idle, artifacts / (name + L"-idle.bmp"));
  ASSERT_GT(MenuConfig.EntryCount, 0);  // loaded by the preview
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    const MenuEntry& e = MenuConfig.Entries[i];
    std::string problem;
    const std::optional<art::DrawnButton> b =
        art::DrawButtonFiles(root, e.PicName, e.X, e.Y, dpi, &problem);
    ASSERT_TRUE(b) << problem;
    ExpectSame(Compare(idle, *preview, at, *b, b->idle), e.PicName.c_str(), dpi);
    // Lit: the pointer on the button's middle.
    const RECT menu = WindowRect(main);
    SetCursorPos(menu.left + b->left + b->idle.width / 2, menu.top + b->top + b->idle.height / 2);
    Sleep(600);
    const Bitmap32 lit = CaptureWindow(main);
    SaveBmp(lit, artifacts / (name + L"-lit-" + std::to_wstring(i) + L".bmp"));
    ExpectSame(Compare(lit, *preview, at, *b, b->lit), e.PicName.c_str(), dpi);
    SetCursorPos(1000, 700);
    Sleep(300);
  }
  PostMessageW(process.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  process.WaitForExit();
}

TEST(ArtInMenu, SoftEdgedButtonsShowNoKeyColourAndLookAsThePreviewShowsThem) {
  for (const int dpi : {96, 192}) {
    DiscFolder disc;
    WriteDisc(disc);
    std::string out;
    ASSERT_EQ(RunArt({Narrow(disc.path())}, &out), 0) << out;
    ExpectMenuAsPreviewed(disc, dpi);
  }
}

// The sample disc, made from its art by the native build (1280 x 960 at 192 dpi would not fit
// the test screen, so at 96 only).
TEST(ArtInMenu, TheSampleDiscLooksAsItsPreviewShowsIt) {
  std::wstring sample = L"Z:" + Widen(KOLOMIR_SAMPLE_DISC);
  for (wchar_t& c : sample)
    if (c == L'/') c = L'\\';
  if (!std::filesystem::exists(sample + L"\\cdmenu\\menu.ini")) GTEST_SKIP() << "no sample disc";
  DiscFolder disc;
  // File by file: std::filesystem::copy of a folder into an existing one copied nothing here.
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sample)) {
    const fs::path to = fs::path(disc.path()) / fs::relative(entry.path(), sample);
    if (entry.is_directory())
      fs::create_directories(to);
    else
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
  ExpectMenuAsPreviewed(disc, 96);
}

}  // namespace
}  // namespace kolomir::test
