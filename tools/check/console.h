// The checker's contact with its console: arguments as Windows-1250 text, output as UTF-8.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kolomir::check {

// The separator that ends a folder name on this platform.
char FolderSeparator();
// The command-line arguments after the program name, as Windows-1250 text.
std::vector<std::string> Arguments(int argc, char** argv);
// True when the stream is a terminal that shows colours (and NO_COLOR is not set).
bool IsTerminal(std::FILE* stream);
// Writes UTF-8 text to stdout or stderr so that it reads right on a console and in a file.
void Write(std::FILE* stream, const std::string& utf8);

}  // namespace kolomir::check
