/*
 * Turns a link target into an action value and carries nothing out itself. UnescapeLink must run
 * first, because ParseLinkCommand splits at ":" and an escaped "%3A" separates words only once
 * decoded.
 */
#include "info/link_command.h"

#include "app/app_dir.h"
#include "base/errors.h"
#include "base/text1250.h"
#include "menu/text_rules.h"

namespace kolomir {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the one or two characters after a "%"; none, or any that is no hex digit, fails.
char EscapedChar(std::string_view taken) {
  int value = 0;
  for (char c : taken) {
    const int digit = HexValue(c);
    if (digit < 0) throw InvalidInteger("$" + std::string(taken));
    value = value * 16 + digit;
  }
  if (taken.empty()) throw InvalidInteger("$");
  return static_cast<char>(value);
}

}  // namespace

std::string UnescapeLink(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%') {
      // Near the end substr yields fewer characters, so "%4" gives byte 4 and a lone "%" raises.
      // Decoded text is not scanned again: "%2541" becomes "%41".
      out += EscapedChar(text.substr(i + 1, 2));
      i += 3;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool IsLinkCommandCandidate(std::string_view text) {
  // The test is case-sensitive and runs before upper-casing: "Back" alone is no command, while
  // "feedback.htm" passes here but matches no command word later.
  return text.find(':') != std::string_view::npos || text.find("back") != std::string_view::npos;
}

LinkCommand ParseLinkCommand(std::string_view text, const std::string& appDir) {
  if (!IsLinkCommandCandidate(text)) return {};
  const std::string command = UpperCaseAscii(ExtractWord(1, text, ":"));
  const std::string argument = ExtractWord(2, text, ":");
  if (command == "RUN!") return {LinkCommand::Kind::Run, appDir + argument};
  if (command == "E!") return {LinkCommand::Kind::Explore, ExtractFilePath(appDir + argument)};
  if (command == "BACK") return {LinkCommand::Kind::Back, {}};
  return {};  // PROC and every other word do nothing
}

}  // namespace kolomir
