// Files kolomir-art writes carry a mark, so that a later run replaces its own files and leaves an
// author's own ones alone: BMP files in the header's reserved field (readers ignore it), JPEG files
// in a comment segment. A mask counts as ours when the idle picture beside it does.
#pragma once

#include <span>
#include <vector>

namespace kolomir::art {

void MarkBmp(std::vector<unsigned char>& bmp);
void MarkJpeg(std::vector<unsigned char>& jpeg);
bool IsMarked(std::span<const unsigned char> file);

}  // namespace kolomir::art
