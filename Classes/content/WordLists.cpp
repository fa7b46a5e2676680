/*
 * Reads the two word-list assets into separate tables and answers lookups, counts and random draws
 * from them. load() checks the whole text before a table is touched, so a refused file leaves that
 * table as it was. A table holds its words as fixed-width runs of bytes, which lets contains()
 * search and randomWord() index without a separate list of positions. Lookups fold to lower case
 * to match the lists, and draws come back in upper case. Both loads share error_, which init()
 * clears, so init() runs before initCommon().
 */
#include "content/WordLists.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

namespace {

const char* const usWordList = "dic/US.txt";
const char* const commonWordList = "dic/Common.txt";

} // namespace

// The object sits on the heap and is not deleted, so it can still be used while other statics are
// destroyed at exit.
WordLists* WordLists::getInstance() {
    static WordLists* instance = new WordLists();
    return instance;
}

// Another language returns true but leaves fullLoaded_ alone, so isLoaded() does not turn true
// through that path. A repeated call merges the file into the words already held.
bool WordLists::init(int language) {
    if (language != 0)
        return true; // no list to read
    error_.clear();  // the first of the two loads
    fullLoaded_ = load(full_, usWordList);
    return fullLoaded_;
}

// error_ is not cleared here, so a failure of the full list stays readable after the common list
// has loaded well.
bool WordLists::initCommon() {
    commonLoaded_ = load(common_, commonWordList);
    return commonLoaded_;
}

// The text skips checkWords(), so lines are filtered by length alone, and fullLoaded_ does not
// change.
void WordLists::addWords(std::string_view text) {
    full_.addText(text);
}

namespace {

std::string lowerCase(std::string word) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the step through unsigned char.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

bool WordLists::find(std::string word) const {
    return full_.contains(lowerCase(std::move(word)));
}

bool WordLists::findCommon(std::string word) const {
    return common_.contains(lowerCase(std::move(word)));
}

std::string WordLists::getRandomWord(int length) const {
    return full_.randomWord(length, usWordList);
}

std::string WordLists::getCommonRandomWord(int length) const {
    return common_.randomWord(length, commonWordList);
}

std::size_t WordLists::wordCount(int length) const {
    return full_.count(length);
}

std::size_t WordLists::commonWordCount(int length) const {
    return common_.count(length);
}

bool WordLists::load(WordTable& table, const std::string& assetName) {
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
    if (!checkWords(*text, problem))
        return fail("word list " + fileName + ": " + problem);
    table.addText(*text);
    return true;
}

bool WordLists::checkWords(std::string_view text, std::string& problem) {
    // One pass over the bytes, each looked at once: the full list is some 40,000 short lines.
    bool usable = false;
    int lineNumber = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        ++lineNumber;
        std::size_t at = lineStart;
        while (at < text.size() && text[at] >= 'a' && text[at] <= 'z')
            ++at;
        const std::size_t length = at - lineStart;
        if (length == 0 || (at < text.size() && text[at] != '\n')) {
            // Without a further line feed find() gives npos, and substr() cuts the oversized count
            // down to the end of the text.
            const std::string_view line = text.substr(lineStart, text.find('\n', lineStart) - lineStart);
            problem = "line " + std::to_string(lineNumber) + ": \"" + engine::Log::excerpt(line) +
                      "\" is not a word of lower-case letters a-z";
            return false;
        }
        // Shorter and longer words are accepted, but they do not make the list usable by
        // themselves.
        usable = usable || (length >= static_cast<std::size_t>(kShortestWord) &&
                            length <= static_cast<std::size_t>(kLongestWord));
        lineStart = at + 1;
    }
    if (!usable) {
        problem = "has no word of " + std::to_string(kShortestWord) + " to " + std::to_string(kLongestWord) +
                  " letters";
        return false;
    }
    return true;
}

// Merges rather than replaces: old and new words are gathered by length, put in order and packed
// again. The views point into `kept` and `text`, so both must stay unchanged until the last
// append.
void WordLists::WordTable::addText(std::string_view text) {
    // The words already kept and the new lines, by length, as views; the old strings stay alive until
    // the new ones are built.
    const std::array<std::string, kLongestKept + 1> kept = std::move(wordsByLength);
    std::array<std::vector<std::string_view>, kLongestKept + 1> words;
    for (std::size_t length = kShortestWord; length <= kLongestKept; ++length) {
        for (std::size_t at = 0; at + length <= kept[length].size(); at += length)
            words[length].push_back(std::string_view(kept[length]).substr(at, length));
    }
    // Every line is one word, taken whole; the text after the last line feed is a word if not empty.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.size() >= kShortestWord && line.size() <= kLongestKept)
            words[line.size()].push_back(line);
        // This must come before remove_prefix(): npos + 1 wraps to 0, which would remove nothing
        // and repeat the last line for ever.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }

    // Sorted and without repeats, so a draw of an index is uniform over the distinct words. The lists
    // ship sorted and without repeats, which makes this one linear check.
    wordsByLength = {};
    for (std::size_t length = kShortestWord; length <= kLongestKept; ++length) {
        std::vector<std::string_view>& list = words[length];
        // Finds a neighbour pair whose left word is equal to or after the right one, so one test
        // catches both disorder and repeats. "cat", "cat", "dog" is caught at the first pair and
        // becomes "cat", "dog".
        if (std::adjacent_find(list.begin(), list.end(), std::greater_equal<>()) != list.end()) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
        std::string& packed = wordsByLength[length];
        packed.reserve(list.size() * length);
        for (const std::string_view word : list)
            packed.append(word);
    }
}

// Needs the order and distinctness that addText() sets up. If the word is present, its index stays
// within low up to but not including high, so an empty range means it is absent.
bool WordLists::WordTable::contains(std::string_view word) const {
    const std::size_t length = word.size();
    if (length < kShortestWord || length > kLongestKept)
        return false;
    // Binary search over the fixed-width words of that length.
    std::size_t low = 0;
    std::size_t high = count(static_cast<int>(length));
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = this->word(length, middle).compare(word);
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

// The packed size gives the count: "antcatdog" is 9 bytes at length 3, so 3 words. The range test
// also keeps a length of 0 away from the division.
std::size_t WordLists::WordTable::count(int length) const {
    if (length < kShortestWord || length > kLongestKept)
        return 0;
    return wordsByLength[static_cast<std::size_t>(length)].size() / static_cast<std::size_t>(length);
}

std::string WordLists::WordTable::randomWord(int length, const char* listName) const {
    std::size_t available = count(length);
    if (available == 0) {
        engine::Log::warning(std::string("Word list ") + listName + " has no word of " +
                             std::to_string(length) + " letters");
        return {};
    }
    // The empty case has returned by now, otherwise the upper bound would be -1.
    const int index = engine::Random::instance().intInRange(0, static_cast<int>(available) - 1);
    // The local string hides the method of the same name, so this-> is needed. It is a copy, so
    // the change to upper case leaves the table alone.
    std::string word(this->word(static_cast<std::size_t>(length), static_cast<std::size_t>(index)));
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}
