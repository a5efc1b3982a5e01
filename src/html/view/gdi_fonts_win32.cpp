#include "html/view/gdi_fonts_win32.h"

#include <algorithm>

#include "base/scale.h"

namespace kolomir::html {
namespace {

// The same font is asked for many times while a page is laid out; a face name longer than GDI
// keeps is cut, as CreateFontW would.
ui::Font CreateGdiFont(const FontDescription& fontDescription, BYTE pitchAndFamily, int dpi) {
  std::wstring face(fontDescription.face.begin(), fontDescription.face.end());
  if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);
  int size = std::clamp(ScaleToDpi(fontDescription.sizePx, dpi), 1, 2000);
  return ui::Font(CreateFontW(-size, 0, 0, 0, fontDescription.bold ? FW_BOLD : FW_NORMAL, fontDescription.italic,
                              fontDescription.underline, fontDescription.strike, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face.c_str()));
}

}  // namespace

GdiFontMetrics::GdiFontMetrics() = default;

// Fonts made for another DPI are dropped: the page is laid out again with new ones.
void GdiFontMetrics::SetDpi(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  fonts_.clear();
}

void GdiFontMetrics::SetDefaultFaces(std::u16string text, std::u16string pre) {
  textFace_ = std::move(text);
  preFace_ = std::move(pre);
}

FontId GdiFontMetrics::MakeFont(const FontDescription& fontDescription) {
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i]->fontDescription == fontDescription) return static_cast<FontId>(i);
  }
  auto entry = std::make_unique<Entry>();
  entry->fontDescription = fontDescription;
  BYTE family = fontDescription.face == preFace_    ? FIXED_PITCH | FF_MODERN
                : fontDescription.face == textFace_ ? VARIABLE_PITCH | FF_ROMAN
                                         : DEFAULT_PITCH | FF_DONTCARE;
  entry->font = CreateGdiFont(fontDescription, family, dpi_);
  if (!entry->font)
    entry->font = ui::Font(
        CreateFontW(-16, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Times New Roman"));
  ui::Selection select(dc_.get(), entry->font.get());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_.get(), &tm);
  entry->info = {static_cast<int>(tm.tmAscent), static_cast<int>(tm.tmDescent)};
  fonts_.push_back(std::move(entry));
  return static_cast<FontId>(fonts_.size() - 1);
}

GdiFontMetrics::Entry& GdiFontMetrics::At(FontId font) {
  if (fonts_.empty()) MakeFont(FontDescription{u"Times New Roman"});
  if (font < 0 || static_cast<size_t>(font) >= fonts_.size()) font = 0;
  return *fonts_[font];
}

HFONT GdiFontMetrics::Handle(FontId font) const {
  if (font < 0 || static_cast<size_t>(font) >= fonts_.size()) return nullptr;
  return fonts_[font]->font.get();
}

FontInfo GdiFontMetrics::Info(FontId font) {
  return At(font).info;
}

int GdiFontMetrics::Advance(Entry& entry, char16_t c) {
  auto& block = entry.blocks[c >> 8];
  if (!block) {
    block = std::make_unique<WidthBlock>();
    ui::Selection select(dc_.get(), entry.font.get());
    UINT first = c & 0xFF00;
    if (!GetCharWidth32W(dc_.get(), first, first + 255, block->data())) block->fill(0);
  }
  return (*block)[c & 0xFF];
}

int GdiFontMetrics::TextWidth(FontId font, std::u16string_view text) {
  Entry& entry = At(font);
  int width = 0;
  for (char16_t c : text) width += Advance(entry, c);
  return width;
}

void GdiFontMetrics::Advances(FontId font, std::u16string_view text, std::vector<int>& out) {
  Entry& entry = At(font);
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) out[i] = Advance(entry, text[i]);
}

size_t GdiFontMetrics::FitCount(FontId font, std::u16string_view text, int width) {
  Entry& entry = At(font);
  int used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    used += Advance(entry, text[i]);
    if (used > width) return i;
  }
  return text.size();
}

size_t GdiFontMetrics::OffsetAt(FontId font, std::u16string_view text, int x) {
  Entry& entry = At(font);
  int left = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance = Advance(entry, text[i]);
    if (x < left + advance / 2) return i;
    left += advance;
  }
  return text.size();
}

}  // namespace kolomir::html
