// What reading the settings costs at start-up: a file of fifty instruments,
// as a busy trader keeps, and one of ten thousand (a hostile file: a
// hundred kept, the rest each named), beside reading the same bytes alone.
// And what a save costs beyond writing the file (the merge with the file as
// it is now, the text), and the check an editor makes at each keystroke of
// whether the settings would still fit the file: for fifty instruments, and
// for level sets that nearly fill it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "system/file_text.h"
#include "system/settings_file.h"
#include "system/settings_merge.h"
#include "system/settings_store.h"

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

// Fifty instruments (0), or fifty and as many sets of 64 ratios with
// captions of 64 three-byte characters as the file holds (1).
TSettings Settings(int kind) {
  TSettings settings = SettingsFromText(SettingsText(50));
  GiveIds(settings);
  if (kind == 0) return settings;
  std::string caption;
  for (int i = 0; i < 64; ++i) caption += "\u20AC";
  for (;;) {
    TOwnSet set{{"Set " + std::to_string(settings.LevelSets.size()), {}}, NewEntryId()};
    for (int ratio = 0; ratio < 64; ++ratio) set.Set.Ratios.push_back({"0.123456789012345678", caption});
    settings.LevelSets.push_back(std::move(set));
    if (SettingsText(settings).size() > kMaxSettingsFileBytes) break;
  }
  settings.LevelSets.pop_back();
  return settings;
}

void BM_SettingsText(benchmark::State& state) {
  const TSettings settings = Settings(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SettingsText(settings));
  state.counters["bytes"] = static_cast<double>(SettingsText(settings).size());
}
BENCHMARK(BM_SettingsText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A save's merge where this window renamed one instrument and the file
// gained one.
void BM_MergeSettings(benchmark::State& state) {
  const TSettings base = Settings(static_cast<int>(state.range(0)));
  TSettings mine = base, theirs = base;
  mine.Instruments[3].Name = "Renamed";
  theirs.Instruments.push_back({"Added", octaro::TDecimals{2}, NewEntryId()});
  for (auto _ : state) benchmark::DoNotOptimize(MergeSettings(base, mine, theirs));
}
BENCHMARK(BM_MergeSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SizeFault(benchmark::State& state) {
  const TSettings settings = Settings(static_cast<int>(state.range(0)));
  const TSettingsStore store({}, settings);
  for (auto _ : state) benchmark::DoNotOptimize(store.SizeFault(settings));
}
BENCHMARK(BM_SizeFault)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
