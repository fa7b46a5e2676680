#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The two word lists custom boards are made from: the full list "dic/US.txt" and the common words
// "dic/Common.txt". Both are plain text, one lower-case word per line, read once at the splash screen.
//
// Words are grouped by length (in bytes); each length keeps its distinct words in one sorted vector, so
// a random word is one draw and an index, and repeated lines in a file are not favoured.
class DicReader {
public:
    // The one dictionary of the game; created empty on first use and never destroyed.
    static DicReader* getInstance();

    // An empty dictionary. The game uses getInstance(); tests and benchmarks make their own.
    DicReader() = default;

    // Adds the full list of `language` (0: "dic/US.txt"); other languages have no list and add nothing.
    void init(int language);
    // Adds the common list "dic/Common.txt".
    void initCommon();
    // Adds the words of word-list text (one word per line, as in the files) to the full list: what
    // init() does with the file's bytes, for callers that have the text already (the fuzzer).
    void addWords(std::string text);

    // Whether the full list holds `word`, in any letter case.
    bool find(std::string word) const;
    // A word of `length` letters from the full list, each distinct word equally likely, in upper case;
    // "" (logged) when the list has no word of that length.
    std::string getRandomWord(int length) const;
    // The same from the common list.
    std::string getCommonRandomWord(int length) const;

    // Number of distinct words of `length` letters in the full / common list.
    std::size_t wordCount(int length) const;
    std::size_t commonWordCount(int length) const;

private:
    // One list: the file texts it was read from, and views into them grouped by length.
    struct WordTable {
        std::vector<std::unique_ptr<std::string>> texts;
        std::unordered_map<std::size_t, std::vector<std::string_view>> wordsByLength;

        void addText(std::string text);
        bool contains(std::string_view word) const;
        std::size_t count(int length) const;
        std::string randomWord(int length, const char* listName) const;
    };

    static void load(WordTable& table, const std::string& assetName);

    WordTable full_;
    WordTable common_;
};
