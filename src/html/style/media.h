// Media queries of @media, @import and the media attribute, answered for the page view: a
// screen of a known width in the page's pixels. A condition the view cannot answer (an unknown
// feature, a width while none is known) does not hold.
#pragma once

#include <string_view>

namespace kolomir::html {

struct MediaView {
  int width = 0;  // the page's pixels; 0 while not known
};

// A comma-separated list: true when any of its queries holds; an empty list always does.
bool MediaMatches(std::u16string_view list, const MediaView& view);

}  // namespace kolomir::html
