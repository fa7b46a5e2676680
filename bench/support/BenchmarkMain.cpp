/*
 * Clean-ups gather in one shared list, which main() empties from the back only after Google
 * Benchmark has shut down.
 */
#include "BenchmarkMain.h"

#include "SourceAssets.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// A function-local static is built on first use, so registering works even from another file's
// static initialiser.
std::vector<std::function<void()>>& cleanUps() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

} // namespace

void runAfterBenchmarks(std::function<void()> cleanUp) {
    cleanUps().push_back(std::move(cleanUp));
}

int main(int argc, char** argv) {
    useSourceAssets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<std::function<void()>>& registered = cleanUps();
    while (!registered.empty()) {
        // Taken off the list before it is called, so a clean-up may register another, which the
        // loop then runs next.
        const std::function<void()> cleanUp = std::move(registered.back());
        registered.pop_back();
        cleanUp();
    }
    return 0;
}
