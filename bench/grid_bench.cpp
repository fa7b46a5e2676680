// Custom board generation: createNewGrid on 4 x 4, 5 x 5 and 6 x 6 boards (hard, the full word list),
// with the mean and 99th-percentile time of one board and the mean number of walks per board (more
// than 1 when walks ran into dead ends and were made again).
#include "board/DynamicGrid.h"
#include "content/WordLists.h"

#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const WordLists& packagedWordLists() {
    static const WordLists* dictionary = [] {
        auto* loaded = new WordLists();
        loaded->init(0);
        loaded->initCommon();
        return loaded;
    }();
    return *dictionary;
}

void CreateNewGrid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const CustomGameVariable options(side, side, false);
    DynamicGrid* grid = DynamicGrid::create();
    grid->retain();
    grid->setDictionary(&packagedWordLists());
    engine::Random::instance().seed(20261223);

    std::vector<double> microseconds;
    long attempts = 0;
    std::vector<std::string> words;
    std::vector<std::vector<BoardCell>> paths;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        grid->createNewGrid(options, words, paths);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(paths.data());
        if (words.empty()) {
            state.SkipWithError("no board was made");
            break;
        }
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        attempts += grid->getLastAttemptCount();
    }
    grid->release();
    if (microseconds.empty())
        return;

    double total = 0.0;
    for (double us : microseconds)
        total += us;
    std::sort(microseconds.begin(), microseconds.end());
    const std::size_t p99 = std::min(microseconds.size() - 1, microseconds.size() * 99 / 100);
    const double boards = static_cast<double>(microseconds.size());
    state.counters["mean_us"] = total / boards;
    state.counters["p99_us"] = microseconds[p99];
    state.counters["attempts_per_board"] = static_cast<double>(attempts) / boards;
}
BENCHMARK(CreateNewGrid)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

} // namespace
