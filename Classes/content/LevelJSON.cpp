#include "content/LevelJSON.h"

#include "state/Constants.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {

const char* const englishLevelFile = "json/level_en.json";

std::string levelProblem(rapidjson::SizeType index, const std::string& problem) {
    return "level " + std::to_string(index + 1) + ": " + problem;
}

} // namespace

LevelJSON* LevelJSON::getInstance() {
    static LevelJSON* instance = new LevelJSON();
    return instance;
}

bool LevelJSON::init(int language) {
    if (language != 0)
        return fail("no level file for language " + std::to_string(language));

    engine::AssetFiles& assets = engine::AssetFiles::instance();
    if (!assets.exists(englishLevelFile))
        return fail("level file " + std::string(englishLevelFile) + " is missing from the assets at " +
                    assets.root().string());
    std::string fileName = assets.fullPath(englishLevelFile).string();
    std::optional<std::string> text = assets.readFile(englishLevelFile);
    if (!text)
        return fail("level file " + fileName + " cannot be read");
    return load(*text, fileName);
}

bool LevelJSON::load(const std::string& text, const std::string& fileName) {
    words_.clear();
    paths_.clear();
    error_.clear();
    const std::string where = "level file " + fileName + ": ";

    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
        return fail(where + "not valid JSON at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsArray())
        return fail(where + "the top level is not an array of levels");

    const rapidjson::SizeType levelCount =
        static_cast<rapidjson::SizeType>(Constants::getInstance()->levelCount);
    if (document.Size() < levelCount)
        return fail(where + "holds " + std::to_string(document.Size()) + " levels, " +
                    std::to_string(levelCount) + " are needed");

    std::vector<std::vector<std::string>> allWords;
    std::vector<std::vector<std::vector<point>>> allPaths;
    allWords.reserve(levelCount);
    allPaths.reserve(levelCount);
    for (rapidjson::SizeType i = 0; i < levelCount; ++i) {
        const rapidjson::Value& level = document[i];
        if (!level.IsObject())
            return fail(where + levelProblem(i, "is not an object"));
        auto wordsMember = level.FindMember("words");
        if (wordsMember == level.MemberEnd() || !wordsMember->value.IsArray())
            return fail(where + levelProblem(i, "has no \"words\" array"));
        auto coordsMember = level.FindMember("coords");
        if (coordsMember == level.MemberEnd() || !coordsMember->value.IsArray())
            return fail(where + levelProblem(i, "has no \"coords\" array"));
        const rapidjson::Value& wordArray = wordsMember->value;
        const rapidjson::Value& pathArray = coordsMember->value;
        if (wordArray.Empty())
            return fail(where + levelProblem(i, "has no words"));
        if (pathArray.Size() != wordArray.Size())
            return fail(where + levelProblem(i, "has " + std::to_string(wordArray.Size()) + " words but " +
                                                    std::to_string(pathArray.Size()) + " paths"));

        std::vector<std::string> words;
        std::vector<std::vector<point>> paths;
        for (rapidjson::SizeType k = 0; k < wordArray.Size(); ++k) {
            const rapidjson::Value& wordValue = wordArray[k];
            if (!wordValue.IsString() || wordValue.GetStringLength() == 0)
                return fail(where + levelProblem(i, "word " + std::to_string(k + 1) + " is not a word"));
            std::string word(wordValue.GetString(), wordValue.GetStringLength());
            const rapidjson::Value& pathValue = pathArray[k];
            if (!pathValue.IsArray() || pathValue.Size() != word.size())
                return fail(where + levelProblem(i, "the path of \"" + word + "\" is not " +
                                                        std::to_string(word.size()) + " points long"));
            std::vector<point> path;
            path.reserve(word.size());
            for (const rapidjson::Value& pair : pathValue.GetArray()) {
                if (!pair.IsArray() || pair.Size() < 2 || !pair[0].IsInt() || !pair[1].IsInt())
                    return fail(where + levelProblem(i, "the path of \"" + word +
                                                            "\" has a point that is not a pair of integers"));
                path.push_back(point(pair[0].GetInt(), pair[1].GetInt()));
            }
            words.push_back(std::move(word));
            paths.push_back(std::move(path));
        }
        allWords.push_back(std::move(words));
        allPaths.push_back(std::move(paths));
    }

    words_ = std::move(allWords);
    paths_ = std::move(allPaths);
    return true;
}

std::vector<std::string> LevelJSON::getBoard(int index) const {
    if (index < 0 || index >= levelCount()) {
        engine::Log::error("No level with index " + std::to_string(index) + " in the catalogue");
        return {};
    }
    return words_[index];
}

std::vector<std::vector<point>> LevelJSON::getCoord(int index) const {
    if (index < 0 || index >= levelCount()) {
        engine::Log::error("No level with index " + std::to_string(index) + " in the catalogue");
        return {};
    }
    return paths_[index];
}

bool LevelJSON::fail(const std::string& message) {
    words_.clear();
    paths_.clear();
    error_ = message;
    engine::Log::error(message);
    return false;
}
