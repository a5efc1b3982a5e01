// kolomir-image: a disc folder checked and made into an ISO 9660 image with Joliet and Rock Ridge
// names by xorriso, its start-up files laid out in reading order; the image is then read back and
// its files checked again with the names Windows will read. Arguments and messages are UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kolomir::image {

// Exit codes: 0 written and checked clean, 1 refused, failed or the image has errors, 2 bad usage.
int RunImageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The volume label from autorun.inf's label= (Windows-1250), cut to the 16 characters Joliet
// keeps (UTF-8); *cut tells whether it was cut.
std::string VolumeLabel(const std::string& label, bool* cut);

}  // namespace kolomir::image
