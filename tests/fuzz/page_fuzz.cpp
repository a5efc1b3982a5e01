// The page engine: parse, style and layout at three screens on the fixed-advance font and on the
// per-character metrics (which measure as GDI does), then every query a view asks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "html/fake_font.h"
#include "html/page/page.h"

namespace {

using namespace kolomir::html;

class AnyPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string& src) override {
    if (src.empty()) return std::nullopt;
    return PictureSize{static_cast<int>(src.size()) * 7 % 200, static_cast<int>(src[0]) & 63};
  }
};

void Query(const Page& page, FontMetrics& metrics) {
  const int w = page.Width(), h = page.Height();
  TextPosition previous;
  for (int i = 0; i < 5; ++i) {
    Point p{w * i / 4, h * i / 4};
    page.LinkAt(p);
    TextPosition at = page.PositionAt(p, metrics);
    page.SelectedText(previous, at);
    page.SelectionBoxes(previous, at, metrics);
    previous = at;
  }
  for (size_t link = 0; link < page.Links().size() && link < 8; ++link)
    page.LinkBoxes(static_cast<int>(link));
  page.AnchorY(u"a");
  page.AnchorY(u"top");
  page.Dump();
}

// Two widths at 96 dots per inch, and a wide one at 200 %, where every length is doubled.
void LayThrice(const Document& doc, FontMetrics& metrics) {
  AnyPictures pictures;
  struct Screen {
    int width, dpi;
  };
  for (Screen screen : {Screen{600, 96}, Screen{37, 96}, Screen{1200, 192}}) {
    PageSettings settings;
    settings.dpi = screen.dpi;
    Page page = LayoutPage(doc, settings, metrics, pictures, screen.width);
    Query(page, metrics);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Document doc = Document::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  doc.Dump();
  FakeFontMetrics fixed;
  LayThrice(doc, fixed);
  PerCharacterFontMetrics perCharacter;
  LayThrice(doc, perCharacter);
  return 0;
}
