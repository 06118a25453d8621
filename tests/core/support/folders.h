// Folders for the tests, with the standard library alone.
#pragma once

#include <filesystem>
#include <string_view>

namespace vipsor::testing {

// A new, empty folder under the system's temporary folder, removed with all
// it holds when this goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes `folder` the current folder, and the one before current again when
// this goes, on every way out.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// Writes `bytes` as the whole file; throws when it cannot.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vipsor::testing
