/*
 * Gives tests a folder of their own, a temporary change of the current folder and a way to fill
 * files. Both classes undo their work in destructors, which swallow errors, while failures during
 * set-up throw.
 */
#include "folders.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vipsor::testing {

TempFolder::TempFolder() {
  const std::filesystem::path root = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937 random(seed());
  // A name no other test has taken, as several run at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path = root / ("vipsor-test-" + std::to_string(random()));
    // False means that the name exists already, so another is tried; other failures throw.
    if (std::filesystem::create_directory(path)) {
      path_ = path;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder in " + root.string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

InFolder::InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

InFolder::~InFolder() {
  std::error_code ignored;
  std::filesystem::current_path(before_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a write that fails this late is still seen by the check
  // below.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace vipsor::testing
