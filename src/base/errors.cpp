/*
 * Builds the texts that the error kinds carry; the helper functions return the exception and leave
 * the throwing to their caller.
 */
#include "base/errors.h"

namespace kolomir {
namespace {

std::string InOutMessage(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    default: return "I/O error " + std::to_string(code);
  }
}

}  // namespace

EInOutError::EInOutError(int systemError)
    : Exception(InOutMessage(systemError)), errorCode_(systemError) {}

EConvertError InvalidInteger(const std::string& word) {
  std::string message = "'";
  message += word;
  message += "' is not a valid integer value";
  return EConvertError(message);
}

EFOpenError CannotOpenFile(const std::string& path) { return EFOpenError("Cannot open file " + path); }

EOutOfMemory OutOfMemory() { return EOutOfMemory("Out of memory"); }

EHtmlViewError PageTooLarge(const std::string& file, int64_t limitBytes) {
  // The literal is split after \xBF because the "a" would otherwise be read as another hex digit.
  // The shift gives whole megabytes, rounded down: 8388608 becomes 8.
  return EHtmlViewError("Strona jest za du\xBF" "a (ponad " + std::to_string(limitBytes >> 20) +
                        " MB): \"" + file + "\"");
}

std::string ReportText(const std::string& message) {
  // The cast keeps Windows-1250 letters above 0x7F from comparing as negative. "Out of memory"
  // gains a period, while a text ending in "!" or a quotation mark does not.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace kolomir
