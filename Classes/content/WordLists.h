#pragma once

#include <array>
#include <string>
#include <string_view>

// The two word lists custom boards are made from: the full list "dic/US.txt" and the common words
// "dic/Common.txt". Both are plain text, one lower-case word per line, read once at the splash screen.
// A list file is checked as it is read (see checkWords; tools/validate_content.py checks the same); a
// missing or broken one is refused with one logged line naming the file, the line and the problem.
//
// Words of kShortestWord to kLongestKept bytes are kept: the board generator asks for kShortestWord to
// kLongestWord letters, and a trace over any board's tiles may spell a longer word of the common list (a
// bonus word). Each length keeps its distinct words sorted, back to back in one string without
// separators, so the lists take about the bytes of their words, a random word is one draw and an index,
// and repeated lines in a file are not favoured.
class WordLists {
public:
    // The one dictionary of the game; created empty on first use and never destroyed.
    static WordLists* getInstance();

    // An empty dictionary. The game uses getInstance(); tests and benchmarks make their own.
    WordLists() = default;

    // Adds the full list of `language` (0: "dic/US.txt"); other languages have no list and add nothing.
    // False, with the reason in error() and in the log, when the file is missing or broken.
    bool init(int language);
    // Adds the common list "dic/Common.txt"; false as init().
    bool initCommon();
    // True once both lists were read and no load failed.
    bool isLoaded() const { return fullLoaded_ && commonLoaded_ && error_.empty(); }
    // Why the last failed load failed; empty when none did.
    const std::string& error() const { return error_; }

    // Whether word-list text is one the board generator can use: every line (the text after the last
    // line feed included, when not empty) a word of the letters a to z, and at least one word of a
    // length the board patterns take (kShortestWord to kLongestWord letters). False with the first
    // problem in `problem` ("line 3: ..." or "has no word of 3 to 9 letters").
    static bool checkWords(std::string_view text, std::string& problem);
    static constexpr int kShortestWord = 3;
    static constexpr int kLongestWord = 9;
    // The longest trace: every tile of the largest board (8 x 5).
    static constexpr int kLongestKept = 40;
    // Adds the words of word-list text (one word per line, as in the files) to the full list: what
    // init() does with the file's bytes, for callers that have the text already (the fuzzer).
    void addWords(std::string_view text);

    // Whether the full list holds `word`, in any letter case.
    bool find(std::string word) const;
    // Whether the common list holds `word`, in any letter case.
    bool findCommon(std::string word) const;
    // A word of `length` letters from the full list, each distinct word equally likely, in upper case;
    // "" (logged) when the list has no word of that length.
    std::string getRandomWord(int length) const;
    // The same from the common list.
    std::string getCommonRandomWord(int length) const;

    // Number of distinct words of `length` letters (kShortestWord to kLongestKept) in the full / common list.
    std::size_t wordCount(int length) const;
    std::size_t commonWordCount(int length) const;

private:
    // One list: for each kept length L, its distinct words sorted, word i at bytes [i * L, i * L + L).
    struct WordTable {
        std::array<std::string, kLongestKept + 1> wordsByLength;

        void addText(std::string_view text);
        bool contains(std::string_view word) const;
        std::size_t count(int length) const;
        std::string_view word(std::size_t length, std::size_t index) const {
            return std::string_view(wordsByLength[length]).substr(index * length, length);
        }
        std::string randomWord(int length, const char* listName) const;
    };

    bool load(WordTable& table, const std::string& assetName);

    WordTable full_;
    WordTable common_;
    bool fullLoaded_ = false;
    bool commonLoaded_ = false;
    std::string error_;
};
