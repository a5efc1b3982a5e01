// Style sheet text to rules. Comments, the "<!--" and "-->" that hide a sheet from old browsers,
// at-rules (@page, @font-face, @import, @media not for the view...) and rules with no selector we
// read are skipped; nothing is an error. Counts are capped so that a hostile sheet costs little.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "html/style/declarations.h"
#include "html/style/media.h"
#include "html/style/selectors.h"

namespace kolomir::html {

constexpr size_t kMaxStyleRules = 10000;  // selectors over all the page's sheets

struct StyleRule {
  Selector selector;
  uint32_t block = 0;  // index into ParsedSheets::blocks
};

struct ParsedSheets {
  std::vector<StyleRule> rules;  // in the order of the page: later ones win ties
  std::vector<std::vector<Declaration>> blocks;
  Atoms atoms;
};

// Appends the rules of one sheet (or of the pieces of a StyleSource's text), its @media blocks
// answered for the view.
void ParseStyleSheet(std::u16string_view text, ParsedSheets& into, const MediaView& media = {});

}  // namespace kolomir::html
