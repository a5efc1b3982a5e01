// What kolomir-check finds: one row per problem, grouped by what uses the file (the disc, the
// interface, an entry, a page). Texts are Windows-1250, like the names they quote.
#pragma once

#include <string>
#include <vector>

namespace kolomir::check {

// Error: the menu will fail, show an error box or not do what the description asks. Warning: works
// here, may fail on the burnt disc, on another Windows or on a small screen. Note: worth knowing,
// nothing fails on Windows.
enum class Severity { Error, Warning, Note };

enum class Scope { Disc, Interface, Entry, Page };

struct Problem {
  Severity severity = Severity::Error;
  std::string code;     // stable, for tools: "missing-file", "name-case", ...
  std::string message;  // for the author, in English; quotes the menu's own texts
  std::string file;     // the name as written, "" when the problem is about no file
  int line = 0;         // in menu.ini or in the page; 0 when there is none
  Scope scope = Scope::Disc;
  int entry = 0;     // Scope::Entry: the entry's number
  std::string page;  // Scope::Page: the page file, disc-relative
};

// Where the next problems belong and the line they come from.
struct Place {
  Scope scope = Scope::Disc;
  int entry = 0;
  std::string page;
  int line = 0;

  Place AtLine(int n) const {
    Place p = *this;
    p.line = n;
    return p;
  }
};

class Problems {
 public:
  void Add(Severity severity, const Place& at, std::string code, std::string file,
           std::string message) {
    rows_.push_back({severity, std::move(code), std::move(message), std::move(file), at.line,
                     at.scope, at.entry, at.page});
  }
  void Error(const Place& at, std::string code, std::string file, std::string message) {
    Add(Severity::Error, at, std::move(code), std::move(file), std::move(message));
  }
  void Warning(const Place& at, std::string code, std::string file, std::string message) {
    Add(Severity::Warning, at, std::move(code), std::move(file), std::move(message));
  }
  void Note(const Place& at, std::string code, std::string file, std::string message) {
    Add(Severity::Note, at, std::move(code), std::move(file), std::move(message));
  }
  const std::vector<Problem>& Rows() const { return rows_; }
  int Count(Severity severity) const {
    int n = 0;
    for (const Problem& p : rows_) n += p.severity == severity;
    return n;
  }

 private:
  std::vector<Problem> rows_;
};

}  // namespace kolomir::check
