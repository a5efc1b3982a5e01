// Entry point of kolomir-image (Linux: xorriso is a Linux tool); POSIX arguments are UTF-8.
#include <iostream>

#include "image_tool.h"

int main(int argc, char** argv) {
  return kolomir::image::RunImageTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                      std::cerr);
}
