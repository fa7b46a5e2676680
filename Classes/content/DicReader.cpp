/*
 * Loads the full and the common word list into tables grouped by word length, then answers
 * membership tests and random draws from them. A list file passes through load, which checks its
 * whole text before the table takes it, so a refused file adds nothing; addWords goes straight to
 * the table. Stored words are lower-case: find lowers its argument to match, and draws are raised
 * to upper case on the way out. init clears the error text that both loads share, so it has to run
 * before initCommon.
 */
#include "content/DicReader.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Asset names for loading; they also name the list in the warning of a draw that finds no word.
const char* const usWordList = "dic/US.txt";
const char* const commonWordList = "dic/Common.txt";

} // namespace

DicReader* DicReader::getInstance() {
    static DicReader* instance = new DicReader();
    return instance;
}

// A language other than 0 counts as success and leaves the table, the loaded flag and the error
// text as they were.
bool DicReader::init(int language) {
    if (language != 0)
        return true; // no list to read
    // Cleared here and not in load, so that a failure of the full list is still on record after
    // the common list has loaded well.
    error_.clear();  // the first of the two loads
    fullLoaded_ = load(full_, usWordList);
    return fullLoaded_;
}

bool DicReader::initCommon() {
    commonLoaded_ = load(common_, commonWordList);
    return commonLoaded_;
}

// The lines are not checked here, so the caller has to supply lower-case words: a stored "Cow"
// would not match, since find searches for "cow".
void DicReader::addWords(std::string text) {
    full_.addText(std::move(text));
}

bool DicReader::find(std::string word) const {
    // The cast matters: tolower is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return full_.contains(word);
}

std::string DicReader::getRandomWord(int length) const {
    return full_.randomWord(length, usWordList);
}

std::string DicReader::getCommonRandomWord(int length) const {
    return common_.randomWord(length, commonWordList);
}

std::size_t DicReader::wordCount(int length) const {
    return full_.count(length);
}

std::size_t DicReader::commonWordCount(int length) const {
    return common_.count(length);
}

// On failure the table is untouched and the message is both kept in error_ and logged; success
// leaves error_ alone. If both lists fail, the later message replaces the earlier one.
bool DicReader::load(WordTable& table, const std::string& assetName) {
    engine::AssetFiles& assets = engine::AssetFiles::instance();
    const auto fail = [this](const std::string& message) {
        error_ = message;
        engine::Log::error(message);
        return false;
    };
    if (!assets.exists(assetName))
        return fail("word list " + assetName + " is missing from the assets at " + assets.root().string());
    const std::string fileName = assets.fullPath(assetName).string();
    std::optional<std::string> text = assets.readFile(assetName);
    if (!text)
        return fail("word list " + fileName + " cannot be read");
    std::string problem;
    // The check comes before addText because a table has no way to take words back out.
    if (!checkWords(*text, problem))
        return fail("word list " + fileName + ": " + problem);
    table.addText(std::move(*text));
    return true;
}

// Stops at the first bad line and names it, counting from 1. Empty text has no bad line but fails
// the final test for a usable word.
bool DicReader::checkWords(std::string_view text, std::string& problem) {
    bool usable = false;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // An empty line is refused, and so is one ending in a carriage return. A line feed at the
        // very end is fine: "cow\n" leaves no text after it, so no empty second line is seen.
        const bool lettersOnly = !line.empty() && std::all_of(line.begin(), line.end(),
                                                              [](char c) { return c >= 'a' && c <= 'z'; });
        if (!lettersOnly) {
            problem = "line " + std::to_string(lineNumber) + ": \"" + engine::Log::excerpt(line) +
                      "\" is not a word of lower-case letters a-z";
            return false;
        }
        // Words shorter or longer than the range are accepted; the list only needs at least one
        // inside it.
        usable = usable || (line.size() >= static_cast<std::size_t>(kShortestWord) &&
                            line.size() <= static_cast<std::size_t>(kLongestWord));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (!usable) {
        problem = "has no word of " + std::to_string(kShortestWord) + " to " + std::to_string(kLongestWord) +
                  " letters";
        return false;
    }
    return true;
}

void DicReader::WordTable::addText(std::string text) {
    // Each text sits in its own heap string because the tables hold views into it. Strings stored
    // directly in the vector could move when it grows, and a short string's characters move with
    // it.
    texts.push_back(std::make_unique<std::string>(std::move(text)));
    std::string_view rest = *texts.back();

    // Every line is one word, taken whole; the text after the last line feed is a word if not empty.
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        std::vector<std::string_view>& words = wordsByLength[line.size()];
        // Drops a repeat that directly follows its twin among words of the same length; other
        // repeats go in the pass below.
        if (words.empty() || words.back() != line)
            words.push_back(line);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }

    // Sorted and without repeats, so a draw of an index is uniform over the distinct words. The lists
    // ship sorted, which makes this a linear check.
    for (auto& [length, words] : wordsByLength) {
        // A second text is appended behind words already sorted, so the order can be broken here
        // even when both texts were sorted. unique removes only neighbouring repeats, and contains
        // searches by halves, so both need this sort.
        if (!std::is_sorted(words.begin(), words.end()))
            std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
    }
}

bool DicReader::WordTable::contains(std::string_view word) const {
    auto entry = wordsByLength.find(word.size());
    return entry != wordsByLength.end() &&
           std::binary_search(entry->second.begin(), entry->second.end(), word);
}

std::size_t DicReader::WordTable::count(int length) const {
    // A negative length would turn into a huge unsigned key in the cast below.
    if (length < 0)
        return 0;
    auto entry = wordsByLength.find(static_cast<std::size_t>(length));
    return entry == wordsByLength.end() ? 0 : entry->second.size();
}

std::string DicReader::WordTable::randomWord(int length, const char* listName) const {
    std::size_t available = count(length);
    if (available == 0) {
        engine::Log::warning(std::string("Word list ") + listName + " has no word of " +
                             std::to_string(length) + " letters");
        return {};
    }
    const std::vector<std::string_view>& words = wordsByLength.at(static_cast<std::size_t>(length));
    // With three words available the index runs from 0 to 2.
    int index = engine::Random::instance().intInRange(0, static_cast<int>(available) - 1);
    // A copy is raised to upper case; the view points into the stored text, which stays lower-case
    // for searching.
    std::string word(words[static_cast<std::size_t>(index)]);
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}
