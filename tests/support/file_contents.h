#pragma once
// A file's bytes as the tests compare them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace octaro::test {

inline std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : "(unreadable)";
}

}  // namespace octaro::test
