// The splash screen's content load (both word lists and the level file) against the least any loader
// must do: read(2) the same files' bytes into one buffer. Both run warm, the files in the page cache,
// and the program prints the ratio of the two.
#include "content/LevelJSON.h"
#include "content/WordLists.h"

#include "engine/platform/AssetFiles.h"
#include "engine/platform/KeyValueStore.h"

#include "SourceAssets.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

const char* const contentFiles[] = {"dic/US.txt", "dic/Common.txt", "json/level_en.json"};

void SplashContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        WordLists dictionary;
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

// Reads every content file, back to back, into `buffer`, which holds them all; the bytes read, or -1.
long readContentFiles(const std::vector<std::string>& paths, std::vector<char>& buffer) {
    std::size_t filled = 0;
    for (const std::string& path : paths) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return -1;
        ssize_t got = 0;
        while (filled < buffer.size() &&
               (got = ::read(file, buffer.data() + filled, buffer.size() - filled)) > 0)
            filled += static_cast<std::size_t>(got);
        ::close(file);
        if (got < 0)
            return -1;
    }
    return static_cast<long>(filled);
}

void PlainRead(benchmark::State& state) {
    std::vector<std::string> paths;
    std::size_t totalBytes = 0;
    for (const char* file : contentFiles) {
        paths.push_back(engine::AssetFiles::instance().fullPath(file).string());
        std::error_code error;
        totalBytes += std::filesystem::file_size(paths.back(), error);
        if (error) {
            state.SkipWithError(("cannot read " + paths.back()).c_str());
            return;
        }
    }
    std::vector<char> buffer(totalBytes);
    // One read before the clock runs, so the files are in the page cache as they are for the game.
    if (readContentFiles(paths, buffer) != static_cast<long>(totalBytes)) {
        state.SkipWithError("the content files cannot be read whole");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readContentFiles(paths, buffer));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(totalBytes));
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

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
    auto read = reporter.seconds.find("PlainRead");
    if (load == reporter.seconds.end() || read == reporter.seconds.end() || read->second <= 0.0)
        return 0;
    std::printf("content load / plain read: %.2fx\n", load->second / read->second);
    return 0;
}
