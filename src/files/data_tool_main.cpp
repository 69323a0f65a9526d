// skirmora-data: builds and prints table files, prints roster files.
#include <iostream>
#include <string>
#include <vector>

#include "files/data_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = runDataTool(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
