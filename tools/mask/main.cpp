// Entry point of kolomir-mask: hands the arguments to the tool as UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "mask_tool.h"

#ifdef _WIN32
#include <windows.h>

// The wide entry point, so file names in any language reach the tool intact.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
    args.push_back(arg);
  }
  return kolomir::mask::RunMaskTool(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
  return kolomir::mask::RunMaskTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                    std::cerr);
}
#endif
