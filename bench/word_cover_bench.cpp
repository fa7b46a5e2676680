// The judge's question on a finished trace: with the traced word on the traced tiles, can the words
// left still cover the tiles left exactly? Asked of every placement of every word on the fresh
// board of each shipped level of one size (8 x 5: levels 156 to 170; 6 x 6: levels 111 to 155), with
// the mean time of one question and the time of the slowest question.
#include "content/LevelJSON.h"
#include "rules/WordCover.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Question {
    WordCover cover;
    std::vector<std::string> rest;
    WordCover::TileSet left;
};

std::vector<Question> questionsOnLevels(int columns, int rows) {
    LevelJSON catalogue;
    std::vector<Question> questions;
    if (!catalogue.init(0))
        return questions;
    for (int level = 0; level < catalogue.levelCount(); ++level) {
        const std::vector<std::string> words = catalogue.getBoard(level);
        const std::vector<std::vector<BoardCell>> paths = catalogue.getCoord(level);
        std::string letters;
        for (const std::string& word : words)
            letters += word;
        if (letters.size() != static_cast<std::size_t>(columns * rows))
            continue;
        for (std::size_t w = 0; w < words.size(); ++w)
            for (std::size_t i = 0; i < words[w].size(); ++i)
                letters[static_cast<std::size_t>(paths[w][i].y * columns + paths[w][i].x)] = words[w][i];
        const WordCover cover(columns, rows, letters);
        for (std::size_t w = 0; w < words.size(); ++w) {
            std::vector<std::string> rest = words;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(w));
            for (WordCover::TileSet placement : cover.placements(words[w], cover.allTiles()))
                questions.push_back(Question{cover, rest, cover.allTiles() & ~placement});
        }
    }
    return questions;
}

void JudgeCoverQuestion(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const std::vector<Question> questions = questionsOnLevels(columns, rows);
    if (questions.empty()) {
        state.SkipWithError("no level of this size");
        return;
    }
    // Each question is asked many times; its fastest answer is its cost without the machine's noise.
    std::vector<double> fastest(questions.size(), std::numeric_limits<double>::infinity());
    double total = 0.0;
    long asked = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Question& question = questions[next];
        const auto start = std::chrono::steady_clock::now();
        const bool covered = question.cover.canCover(question.rest, question.left);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(covered);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        fastest[next] = std::min(fastest[next], us);
        total += us;
        ++asked;
        next = (next + 1) % questions.size();
    }
    state.counters["questions"] = static_cast<double>(questions.size());
    state.counters["mean_us"] = total / static_cast<double>(asked);
    state.counters["max_us"] = *std::max_element(fastest.begin(), fastest.end());
}
BENCHMARK(JudgeCoverQuestion)->Args({5, 8})->Args({6, 6})->Unit(benchmark::kMicrosecond);

} // namespace
