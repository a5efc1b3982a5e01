// Entry point of kolomir-art: the arguments as Windows-1250, as the description names files.
#include <iostream>

#include "art_tool.h"
#include "console.h"

int main(int argc, char** argv) {
  return kolomir::art::RunArtTool(kolomir::check::Arguments(argc, argv), std::cout, std::cerr);
}
