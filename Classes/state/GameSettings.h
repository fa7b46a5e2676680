#pragma once

#include <string>

// The publisher's settings rather than the game's: the store page that "RATE US" opens and the support
// address that "CONTACT US" writes to. They are read once from the asset "config/settings.json"
//
//     { "storePageUrl": "https://...", "supportEmail": "name@example.com" }
//
// Either key may be left out; a missing file, a missing key or a value that is not a web address
// (http or https) or an e-mail address keeps the built-in default, with a log line for a bad value.
class GameSettings {
public:
    static constexpr const char* fileName = "config/settings.json";
    static constexpr const char* defaultStorePageUrl =
        "https://play.google.com/store/apps/details?id=com.quillmark.tilecrest";
    static constexpr const char* defaultSupportEmail = "support@quillmark.com";

    // Loaded on first use from the packaged file; never destroyed.
    static GameSettings* getInstance();

    // The defaults, then whatever `jsonText` sets validly; `source` names it in log lines.
    static GameSettings fromJson(const std::string& jsonText, const std::string& source);

    std::string storePageUrl = defaultStorePageUrl;
    std::string supportEmail = defaultSupportEmail;
};
