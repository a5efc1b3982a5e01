// The error kinds of the user-interface framework, each with the framework's exact message.
// The core raises them; only the framework's boundaries (creation handler, first-show handler, a
// handler run for a window message) catch them and show the error report. Messages are
// Windows-1250 text.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace kolomir {

// Not a std::runtime_error: that one keeps its text in a second string implementation, which the
// shipped exe would have to carry.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  std::string Message() const { return message_; }
  // The class name as the framework would report it ("EConvertError", ...).
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

#define KOLOMIR_ERROR_KIND(Name, Base)                           \
  class Name : public Base {                                     \
   public:                                                       \
    using Base::Base;                                            \
    const char* ClassName() const override { return #Name; }     \
  }

KOLOMIR_ERROR_KIND(EConvertError, Exception);
KOLOMIR_ERROR_KIND(EOutOfMemory, Exception);
KOLOMIR_ERROR_KIND(EStreamError, Exception);
KOLOMIR_ERROR_KIND(EFOpenError, EStreamError);
KOLOMIR_ERROR_KIND(EInvalidGraphic, Exception);
// The page view's error: "Can't locate file: " + the file name.
KOLOMIR_ERROR_KIND(EHtmlViewError, Exception);

#undef KOLOMIR_ERROR_KIND

// A failed open, read or close of a file read line by line; the message follows the system error.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int systemError);
  int ErrorCode() const { return errorCode_; }
  const char* ClassName() const override { return "EInOutError"; }

 private:
  int errorCode_;
};

// "'%s' is not a valid integer value"
EConvertError InvalidInteger(const std::string& word);
// "Cannot open file %s"
EFOpenError CannotOpenFile(const std::string& path);
// "Out of memory"
EOutOfMemory OutOfMemory();
// The page view's refusal of a page file over its size cap, Polish like the system's own boxes:
// "Strona jest za duża (ponad N MB): "file"" (the page is too large (over N MB)).
EHtmlViewError PageTooLarge(const std::string& file, int64_t limitBytes);

// The error report's text: the message, with "." appended when it is not empty and its last
// character sorts after ".".
std::string ReportText(const std::string& message);

}  // namespace kolomir
