/*
 * Makes GDI fonts for font descriptions and measures text with them, holding only a limited number
 * of fonts and width tables at a time. MakeFont gives each distinct description an id, its index
 * in fonts_; the entry there outlives its GDI font, which Live creates again on demand. The
 * measuring methods resolve the id through At and add up Advance, so they agree on every width.
 * Two lists, most recently used first, decide what is released. SetDpi empties everything, so ids
 * must be made anew after it.
 */
#include "html/view/gdi_fonts_win32.h"

#include <algorithm>

#include "base/scale.h"

namespace kolomir::html {
namespace {

// A face name longer than GDI keeps is cut, as CreateFontW would. Sizes are for 96 dots per inch.
ui::Font CreateGdiFont(const FontDescription& fontDescription, BYTE pitchAndFamily, int dpi) {
  std::wstring face(fontDescription.face.begin(), fontDescription.face.end());
  // LF_FACESIZE counts the ending zero, so one character fewer is kept.
  if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);
  int size = std::clamp(ScaleToDpi(fontDescription.sizePx, dpi), 1, 2000);
  // A negative height asks for the size of the characters without internal leading. Zero would let
  // GDI choose a default height, hence the lower clamp of 1.
  ui::Font font(CreateFontW(-size, 0, 0, 0, fontDescription.bold ? FW_BOLD : FW_NORMAL,
                            fontDescription.italic, fontDescription.underline,
                            fontDescription.strike, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face.c_str()));
  if (!font)
    font = ui::Font(CreateFontW(-ScaleToDpi(16, dpi), 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                0, 0, L"Times New Roman"));
  return font;
}

// Moves id to the front of an LRU list, adding it when it is not there (at == end).
void Touch(std::list<FontId>& list, std::list<FontId>::iterator& at, FontId id) {
  if (at != list.end()) {
    // splice moves the node itself, so the iterator stays valid and now stands at the front.
    list.splice(list.begin(), list, at);
  } else {
    list.push_front(id);
    at = list.begin();
  }
}

}  // namespace

// Advance needs a limit of at least 1, or it would release the widths it is about to read. With
// two live fonts, a handle from Live outlasts a call for one other font.
GdiFontMetrics::GdiFontMetrics(size_t liveFonts, size_t measuredFonts)
    : liveLimit_(std::max<size_t>(liveFonts, 2)),
      measuredLimit_(std::max<size_t>(measuredFonts, 1)) {}

// Fonts made for another DPI are dropped: the page is laid out again with new ones.
void GdiFontMetrics::SetDpi(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  live_.clear();
  measured_.clear();
  ids_.clear();
  fonts_.clear();
}

// The faces only choose the pitch and family of fonts made later; a description that already has
// an id keeps its entry.
void GdiFontMetrics::SetDefaultFaces(std::u16string text, std::u16string pre) {
  textFace_ = std::move(text);
  preFace_ = std::move(pre);
}

FontId GdiFontMetrics::MakeFont(const FontDescription& fontDescription) {
  auto [found, added] = ids_.try_emplace(fontDescription, static_cast<FontId>(fonts_.size()));
  if (!added) return found->second;
  FontId id = found->second;
  auto entry = std::make_unique<Entry>();
  entry->fontDescription = fontDescription;
  entry->family = fontDescription.face == preFace_    ? FIXED_PITCH | FF_MODERN
                  : fontDescription.face == textFace_ ? VARIABLE_PITCH | FF_ROMAN
                                                      : DEFAULT_PITCH | FF_DONTCARE;
  // end() means "not in the list", which Touch relies on, so both must be set before Live is
  // called.
  entry->liveAt = live_.end();
  entry->measuredAt = measured_.end();
  fonts_.push_back(std::move(entry));
  Entry& made = *fonts_.back();
  ui::Selection select(dc_.get(), Live(id, made));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_.get(), &tm);
  // Taken once and kept in the entry, so Info needs no live GDI font.
  made.info = {static_cast<int>(tm.tmAscent), static_cast<int>(tm.tmDescent)};
  made.spacing = ScaleToDpi(fontDescription.letterSpacing, dpi_);
  return id;
}

// The entry's GDI font, made again when it was released; the font used longest ago is released
// when too many are held. The fonts of the entries' lists never dangle: an iterator is reset
// whenever its element is erased.
HFONT GdiFontMetrics::Live(FontId id, Entry& entry) {
  if (!entry.font) entry.font = CreateGdiFont(entry.fontDescription, entry.family, dpi_);
  // Moved to the front before the loop below, so the font asked for is never the one released.
  Touch(live_, entry.liveAt, id);
  while (live_.size() > liveLimit_) {
    Entry& old = *fonts_[live_.back()];
    old.font = ui::Font();
    old.liveAt = live_.end();
    live_.pop_back();
  }
  return entry.font.get();
}

// Corrects the caller's id as well as finding the entry: an unknown id becomes 0, and Advance then
// files the entry in the lists under its true index.
GdiFontMetrics::Entry& GdiFontMetrics::At(FontId& font) {
  if (fonts_.empty()) MakeFont(FontDescription{u"Times New Roman"});
  if (font < 0 || static_cast<size_t>(font) >= fonts_.size()) font = 0;
  return *fonts_[font];
}

// Unlike At, gives null for an unknown id and makes no font in its place.
HFONT GdiFontMetrics::Handle(FontId font) {
  if (font < 0 || static_cast<size_t>(font) >= fonts_.size()) return nullptr;
  return Live(font, *fonts_[font]);
}

FontInfo GdiFontMetrics::Info(FontId font) {
  return At(font).info;
}

int GdiFontMetrics::Advance(FontId id, Entry& entry, char16_t c) {
  // Runs for every character, so the list is left alone while the same font is being measured.
  if (!entry.blocks || entry.measuredAt != measured_.begin()) {
    if (!entry.blocks)
      entry.blocks = std::make_unique<std::array<std::unique_ptr<WidthBlock>, 256>>();
    Touch(measured_, entry.measuredAt, id);
    while (measured_.size() > measuredLimit_) {
      Entry& old = *fonts_[measured_.back()];
      old.blocks.reset();
      old.measuredAt = measured_.end();
      measured_.pop_back();
    }
  }
  // Widths are fetched 256 at a time, by the high byte: U+0159 is in block 1 at index 0x59.
  auto& block = (*entry.blocks)[c >> 8];
  if (!block) {
    block = std::make_unique<WidthBlock>();
    ui::Selection select(dc_.get(), Live(id, entry));
    UINT first = c & 0xFF00;
    // Zeros after a failure are kept like real widths, so GDI is not asked again for each
    // character.
    if (!GetCharWidth32W(dc_.get(), first, first + 255, block->data())) block->fill(0);
  }
  // Spacing is added on reading and may be negative; the max keeps an advance from running
  // backwards.
  return std::max(0, (*block)[c & 0xFF] + entry.spacing);
}

int GdiFontMetrics::TextWidth(FontId font, std::u16string_view text) {
  Entry& entry = At(font);
  int width = 0;
  for (char16_t c : text) width += Advance(font, entry, c);
  return width;
}

void GdiFontMetrics::Advances(FontId font, std::u16string_view text, std::vector<int>& out) {
  Entry& entry = At(font);
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) out[i] = Advance(font, entry, text[i]);
}

size_t GdiFontMetrics::FitCount(FontId font, std::u16string_view text, int width) {
  Entry& entry = At(font);
  int used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    used += Advance(font, entry, text[i]);
    // Text that fills the width exactly still fits. With advances of 8, 8 and 8 and a width of 20,
    // the third makes 24 and the result is 2.
    if (used > width) return i;
  }
  return text.size();
}

size_t GdiFontMetrics::OffsetAt(FontId font, std::u16string_view text, int x) {
  Entry& entry = At(font);
  int left = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance = Advance(font, entry, text[i]);
    // The nearer edge of a character wins: with advances of 8, x = 3 gives offset 0 and x = 4
    // gives 1. An x left of the text gives 0, one beyond it the text's size.
    if (x < left + advance / 2) return i;
    left += advance;
  }
  return text.size();
}

}  // namespace kolomir::html
