// Link targets as the panel gets them: the page's charset found and decoded, each href made a
// target, then unescaped and read as a command. The bytes are also taken as one target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "html/parse/document.h"
#include "info/link_command.h"

namespace {

void Follow(std::string_view target) {
  try {
    std::string decoded = kolomir::UnescapeLink(target);
    if (kolomir::IsLinkCommandCandidate(decoded)) kolomir::ParseLinkCommand(decoded, "C:\\disc\\");
  } catch (const kolomir::Exception&) {
    // A bad escape is reported to the user, as designed.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Follow(bytes);
  kolomir::html::Document doc = kolomir::html::Document::Parse(bytes);
  for (size_t i = 0; i < doc.Nodes().size(); ++i) {
    if (std::optional<kolomir::html::Attribute> href = doc.Find(static_cast<int>(i), "href"))
      Follow(kolomir::html::LinkTarget(*href));
  }
  Follow(doc.BaseHref());
  return 0;
}
