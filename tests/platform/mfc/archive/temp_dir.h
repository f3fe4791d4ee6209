// A fresh folder under the system's temporary folder for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempDir {
 public:
  TempDir() {
    // mkdtemp rewrites the trailing X's in the buffer it is given and creates that folder. This is
    // why the pattern is a mutable string passed through data().
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // Deletes the folder and everything in it when the object leaves scope.
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Reads the whole file as raw bytes. If the file cannot be opened, the result is empty.
inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the file or truncates an existing one before writing the bytes.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
