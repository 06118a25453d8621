#pragma once

#include <string>

#include "state.h"

namespace vipsor {

inline constexpr char kTrackMapFile[] = "mapa.txt";
inline constexpr char kEndOfData = 26;  // Ctrl-Z

// The message of a failed file operation, by system error code.
std::string InOutErrorMessage(int errorCode);

// Fills track cells 1 to 40 from the file, one byte per cell. A Ctrl-Z byte
// or the end of the file gives Ctrl-Z for that cell and every later one.
// Throws EInOutError at the first failed operation, keeping what was read.
void ReadMapFile(const char* path, TrackCells& track);

}  // namespace vipsor
