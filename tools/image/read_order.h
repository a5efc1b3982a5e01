// The order in which the menu reads a disc's files as it starts, so that an image can lay them out
// one after the other: on a CD each file then follows the last without a seek.
#pragma once

#include <string>
#include <vector>

namespace kolomir::image {

// MenuConfig is loaded for root (the disc, "\" between the parts and at the end). The disc-relative
// names of the files that exist, each once, in reading order: the exe autorun.inf opens (else
// kolomir.exe), menu.ini, the sounds as the description names them, the background, the panel's
// background and its Close, Install and Run buttons, the entries' buttons (mask, idle, lit), then
// the 2x button files a screen above 150 % reads instead.
std::vector<std::string> StartupReadOrder(const std::string& root);

// The art kolomir-art makes the disc's files from: kept off the image.
std::vector<std::string> ArtFiles(const std::string& root);

}  // namespace kolomir::image
