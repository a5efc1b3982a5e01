// Link commands of info pages. A link target is decoded (%XX escapes) and, when it holds ":" or
// "back", read as words separated by ":": the first word, upper-cased A to Z only, is the command,
// the second the argument. An argument is joined to the program's folder as it is, "..\" and all:
// on a disc that is a folder of a hard disk a page can name files beyond the disc's root. The
// result is an action value that the panel carries out.
#pragma once

#include <string>
#include <string_view>

namespace kolomir {

// Decodes %X and %XX escapes in one pass; a "%" not followed by one or two hexadecimal digits
// raises EConvertError "'$<characters taken>' is not a valid integer value".
std::string UnescapeLink(std::string_view text);

// True when the decoded text may be a command: it holds ":" or the lower-case letters "back".
bool IsLinkCommandCandidate(std::string_view text);

struct LinkCommand {
  enum class Kind { None, Run, Explore, Back };
  Kind kind = Kind::None;
  std::string path;  // Run: the file to launch; Explore: the folder to show
};

// The command of a decoded link target; appDir ends in "\".
LinkCommand ParseLinkCommand(std::string_view text, const std::string& appDir);

}  // namespace kolomir
