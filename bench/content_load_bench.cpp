// The splash screen's content load (both word lists and the level file) against the least any loader
// must do: read the same files and split them into lines. Prints the ratio of the two.
#include "content/DicReader.h"
#include "content/LevelJSON.h"

#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"

#include "SourceAssets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

const char* const contentFiles[] = {"dic/US.txt", "dic/Common.txt", "json/level_en.json"};

void SplashContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        DicReader dictionary;
        dictionary.init(0);
        dictionary.initCommon();
        LevelJSON catalogue;
        if (!catalogue.init(0)) {
            state.SkipWithError(catalogue.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(dictionary.wordCount(5));
        benchmark::DoNotOptimize(catalogue.levelCount());
    }
}
BENCHMARK(SplashContentLoad)->Unit(benchmark::kMillisecond);

void ReadAndSplitLines(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t lineCount = 0;
        for (const char* file : contentFiles) {
            std::optional<std::string> text = engine::AssetFiles::instance().readFile(file);
            std::vector<std::string_view> lines;
            std::string_view rest = text ? std::string_view(*text) : std::string_view();
            while (!rest.empty()) {
                std::size_t end = rest.find('\n');
                lines.push_back(rest.substr(0, end));
                if (end == std::string_view::npos)
                    break;
                rest.remove_prefix(end + 1);
            }
            lineCount += lines.size();
            benchmark::DoNotOptimize(lines.data());
        }
        benchmark::DoNotOptimize(lineCount);
    }
}
BENCHMARK(ReadAndSplitLines)->Unit(benchmark::kMillisecond);

// Shows the usual table and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    useSourceAssets();
    // The catalogue reads the level count from the game state, which needs a settings store.
    std::filesystem::path storeFolder =
        std::filesystem::temp_directory_path() / ("tilecrest-bench-" + std::to_string(::getpid()));
    engine::KeyValueStore::instance().open(storeFolder / "settings.store");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(storeFolder);

    auto load = reporter.seconds.find("SplashContentLoad");
    auto read = reporter.seconds.find("ReadAndSplitLines");
    if (load == reporter.seconds.end() || read == reporter.seconds.end() || read->second <= 0.0)
        return 0;
    std::printf("content load / read and split: %.2fx (aim: under 3x)\n", load->second / read->second);
    return 0;
}
