/*
 * Builds the settings once, on first use, from the packaged JSON file. Each value starts as its
 * default and is replaced only if its own check accepts the text, so one bad key does not affect
 * the other.
 */
#include "state/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <functional>

namespace {

// The values are handed to a browser or a mail program: no spaces or control characters.
bool isPlainText(const std::string& text) {
    // The unsigned cast matters where char is signed: bytes from 0x80 up would be negative there
    // and count as control characters.
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool isWebAddress(const std::string& text) {
    return isPlainText(text) && (text.starts_with("https://") || text.starts_with("http://")) &&
           text.find("://") + 3 < text.size();
}

bool isEmailAddress(const std::string& text) {
    const std::size_t at = text.find('@');
    // Exactly one "@" with text on both sides. The npos test comes before at + 1, which would wrap
    // round to 0.
    return isPlainText(text) && at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos && text.find_first_of("?&#/:") == std::string::npos;
}

void readSetting(const rapidjson::Document& document, const char* key, const std::string& source,
                 const std::function<bool(const std::string&)>& isValid, std::string& setting) {
    if (!document.HasMember(key))
        return;
    // RapidJSON's operator[] requires the key to exist, hence the HasMember test first.
    const rapidjson::Value& value = document[key];
    // A number, null or other non-string becomes an empty text, which both checks refuse.
    const std::string text = value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "";
    if (!isValid(text)) {
        engine::Log::warning(source + ": \"" + key + "\" is not valid; keeping " + setting);
        return;
    }
    setting = text;
}

} // namespace

GameSettings* GameSettings::getInstance() {
    static GameSettings* instance = [] {
        const engine::AssetFiles& assets = engine::AssetFiles::instance();
        if (!assets.exists(fileName))
            return new GameSettings();
        const std::optional<std::string> text = assets.readFile(fileName);
        return new GameSettings(text ? fromJson(*text, fileName) : GameSettings());
    }();
    return instance;
}

GameSettings GameSettings::fromJson(const std::string& jsonText, const std::string& source) {
    GameSettings settings;
    rapidjson::Document document;
    document.Parse(jsonText.c_str(), jsonText.size());
    // HasMember may only be called on an object, so other valid JSON, such as a list, has to stop
    // here.
    if (document.HasParseError() || !document.IsObject()) {
        engine::Log::warning(source + ": not a JSON object; using the built-in settings");
        return settings;
    }
    readSetting(document, "storePageUrl", source, isWebAddress, settings.storePageUrl);
    readSetting(document, "supportEmail", source, isEmailAddress, settings.supportEmail);
    return settings;
}
