// The pictures in the sample disc's pages, drawn at build time: the magazine's logo and
// screenshot-like pictures of the sample programs, so the pages show what each entry offers.
#pragma once

#include "base/bitmap.h"

namespace kolomir::sampledisc {

inline constexpr const char* kMagazine = "Bitownik";
inline constexpr const char* kIssue = "Nr 12/2026";

Bitmap32 Logo();           // 260 x 64
Bitmap32 GameShot();       // 260 x 160: the sample game
Bitmap32 EditorShot();     // 260 x 160: the sample text editor
Bitmap32 PlayerShot();     // 260 x 160: the sample film player
Bitmap32 InstallerShot();  // 260 x 160: a driver installer
Bitmap32 IconPicture();    // 32 x 32: the disc's icon

}  // namespace kolomir::sampledisc
