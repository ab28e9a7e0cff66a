// What reading the settings costs at start-up: a file of fifty instruments,
// as a busy trader keeps, and one of ten thousand (a hostile file: a
// hundred kept, the rest each named), beside reading the same bytes alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "system/file_text.h"
#include "system/settings_file.h"

namespace {

using namespace octaro::system;

// As the window writes it: decimals and ticks by turns.
std::string SettingsText(int count) {
  std::string text = "[General]\nactive=I1\n\n[instruments]\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    text += n + "\\name=I" + n + "\n" + n + (i % 2 != 0 ? "\\decimals=5\n" : "\\tick=0.25\n");
  }
  return text + "size=" + std::to_string(count) + "\n";
}

// The settings in a file of their own for the length of one benchmark.
class TSettingsFile {
 public:
  explicit TSettingsFile(int count)
      : path_(std::filesystem::temp_directory_path() /
              ("octaro-settings-bench-" + std::to_string(std::random_device()()) + ".ini")) {
    std::ofstream out(path_, std::ios::binary);
    out << SettingsText(count);
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path_.string());
  }
  ~TSettingsFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_FileBytesAlone(benchmark::State& state) {
  const TSettingsFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileText(file.Path(), kMaxSettingsFileBytes));
}
BENCHMARK(BM_FileBytesAlone)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ReadSettings(benchmark::State& state) {
  const TSettingsFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadSettings(file.Path()));
}
BENCHMARK(BM_ReadSettings)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
