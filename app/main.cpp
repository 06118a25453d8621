#include "program.h"

int main(int argc, char** argv) {
  return vipsor::RunProgram(argc, argv);
}
