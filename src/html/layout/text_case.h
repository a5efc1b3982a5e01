// text-transform on the letters pages use: ASCII, Latin-1 and Latin Extended-A, which hold every
// letter of Windows-1250.
#pragma once

#include "html/style/style.h"

namespace kolomir::html {

// The character as the transform shows it. afterLetter carries whether the text before it ends in
// a letter, for capitalize: the first letter of each word becomes a capital.
char16_t TransformCase(char16_t c, TextTransform transform, bool& afterLetter);

}  // namespace kolomir::html
