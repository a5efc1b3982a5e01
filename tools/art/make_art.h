// kolomir-art's making: every button's files and the backgrounds given as art, written beside
// the art; an author's own files are left alone unless forced.
#pragma once

#include <ostream>
#include <string>

namespace kolomir::art {

// root: the disc folder, "\" between the parts and at the end. The description is loaded into
// MenuConfig first. Returns the number of things that could not be made or were left alone.
int MakeArt(const std::string& root, bool force, std::ostream& out, std::ostream& err);

}  // namespace kolomir::art
