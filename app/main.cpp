#include "program.h"
#include "session_end.h"

int main(int argc, char** argv) {
  const vipsor::SessionSignals sessionSignals;  // first of all: no signal kills the game as it starts
  return vipsor::RunProgram(argc, argv);
}
