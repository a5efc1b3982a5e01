// A small complete disc for kolomir-check tests: every file the description names, pages with a
// picture, links between them, an anchor, RUN!: and E!: links, autorun.inf. It checks clean; each
// test breaks one thing.
#pragma once

#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/bmp.h"
#include "button/mask_file.h"
#include "support/temp_dir.h"

namespace kolomir::test {

// Builds the bytes of small pictures, masks and sounds in memory and writes them as a disc tree
// whose parts refer to one another. MakeGoodDisc lays down the menu, the files its lines name, the
// pages with their link targets and the autorun files, with WriteButton supplying the files of
// each button. Tests call it first and then overwrite what they want to break, so a name changed
// in the menu or page text must change in MakeGoodDisc as well.
inline std::string Bytes(const std::vector<unsigned char>& v) {
  return std::string(v.begin(), v.end());
}

inline std::string Bmp(int w, int h) {
  return Bytes(EncodeBmp24(Bitmap32(w, h, 0x336699)));
}

inline std::string Mask(int32_t l, int32_t t, int32_t r, int32_t b) {
  const button::Rect rect{l, t, r, b};
  return Bytes(button::EncodeMaskFile(std::span<const button::Rect>(&rect, 1)));
}

// A short PCM WAVE file.
inline std::string Wave() {
  std::string w = "RIFF";
  auto put = [&](uint32_t v, int n) {
    // Writes the low n bytes of v, lowest first, as RIFF stores its numbers.
    for (int i = 0; i < n; ++i) w += static_cast<char>(v >> (8 * i));
  };
  // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the "fmt " chunk and 8 for
  // the "data" header make 36, plus 8 bytes of sound. The whole file is 52 bytes.
  put(36 + 8, 4);
  w += "WAVEfmt ";
  // The fields must agree: one channel of 16 bits makes 2-byte blocks, and 22050 * 2 = 44100 bytes
  // a second. Tests patch the tag at byte 20 and the channels at byte 22, so the order matters.
  put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
  w += "data";
  put(8, 4);
  w += std::string(8, '\0');
  return w;
}

inline void WriteButton(const TempDir& disc, const std::string& base) {
  disc.Write(base + "_0.bmp", Bmp(20, 10));
  disc.Write(base + "_1.bmp", Bmp(20, 10));
  disc.Write(base + "_1.msk", Mask(0, 0, 20, 10));
}

// Line numbers below are those the tests expect.
inline const char* kGoodMenu =
    "[interface]\r\n"                              // 1
    "back-image=cdmenu\\back.bmp\r\n"              // 2
    "back-info-image=cdmenu\\panel.bmp\r\n"        // 3
    "mouse-hip-hop=1\r\n"                          // 4
    "info-close-image=10 400 cdmenu\\close\r\n"    // 5
    "info-install-image=120 400 cdmenu\\inst\r\n"  // 6
    "info-run-image=230 400 cdmenu\\run\r\n"       // 7
    "html-root=cdmenu\\pages\\\r\n"                // 8
    "\r\n"                                         // 9
    "[SECTIONS]\r\n"                               // 10
    "PIC=40 100 cdmenu\\games\r\n"                 // 11
    "HTML=cdmenu\\pages\\games.htm\r\n"            // 12
    "RUN=games\\play.exe\r\n"                      // 13
    "INSTALL=games\\setup.exe\r\n"                 // 14
    "SOUND=cdmenu\\click.wav\r\n"                  // 15
    "\r\n"                                         // 16
    "PIC=40 200 cdmenu\\quit\r\n"                  // 17
    "RUN=EXIT\r\n";                                // 18

inline const char* kGoodPage =
    "<html><body>\r\n"                                       // 1
    "<img src=\"pic.bmp\">\r\n"                              // 2
    "<a href=\"more.htm#top\">More</a>\r\n"                  // 3
    "<a href=\"RUN!:games\\readme.txt\">Read</a>\r\n"        // 4
    "<a href=\"E!:games\\\">Folder</a>\r\n"                  // 5
    "<a href=\"#here\">Here</a> <a name=\"here\">x</a>\r\n"  // 6
    "</body></html>\r\n";

inline void MakeGoodDisc(const TempDir& disc) {
  disc.Write("cdmenu/menu.ini", kGoodMenu);
  // The lower button starts at y = 200 and is 10 high, so it ends at 210 of 240.
  disc.Write("cdmenu/back.bmp", Bmp(320, 240));  // holds both buttons
  disc.Write("cdmenu/panel.bmp", Bmp(32, 45));
  for (const char* b : {"cdmenu/close", "cdmenu/inst", "cdmenu/run", "cdmenu/games", "cdmenu/quit"})
    WriteButton(disc, b);
  disc.Write("cdmenu/click.wav", Wave());
  disc.Write("cdmenu/pages/games.htm", kGoodPage);
  // The leading backslash starts from html-root, so the link leads back to cdmenu\pages\games.htm;
  // the anchor "top" is the one that page links to.
  disc.Write("cdmenu/pages/more.htm",
             "<p><a name=\"top\">Top</a> <a href=\"\\games.htm\">Back</a></p>\r\n");
  disc.Write("cdmenu/pages/pic.bmp", Bmp(16, 16));
  disc.Write("games/play.exe", "MZ");
  disc.Write("games/setup.exe", "MZ");
  disc.Write("games/readme.txt", "read me");
  disc.Write("autorun.inf", "[autorun]\r\nopen=kolomir.exe\r\nicon=kolomir.ico\r\nlabel=TEST\r\n");
  disc.Write("kolomir.exe", "MZ");
  disc.Write("kolomir.ico", std::string("\0\0\1\0\1\0", 6));  // an icon directory
}

}  // namespace kolomir::test
