// The publisher's settings file, config/settings.json, read by GameSettings::fromJson on any text. Each
// setting must come out as the built-in default or as a value that passes its check (a web address, an
// e-mail address, neither with spaces or control characters, which a browser or mail program would
// take apart), and the settings read must be read the same again from a file that holds them.
#include "state/GameSettings.h"
#include "support/FuzzEnvironment.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool isPlainText(const std::string& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

std::string settingsFile(const GameSettings& settings) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("storePageUrl");
    writer.String(settings.storePageUrl.data(),
                  static_cast<rapidjson::SizeType>(settings.storePageUrl.size()));
    writer.Key("supportEmail");
    writer.String(settings.supportEmail.data(),
                  static_cast<rapidjson::SizeType>(settings.supportEmail.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GameSettings settings = GameSettings::fromJson(text, "fuzz input");

    const std::string& page = settings.storePageUrl;
    FuzzEnvironment::require(
        page == GameSettings::defaultStorePageUrl ||
            (isPlainText(page) && (page.starts_with("https://") || page.starts_with("http://"))),
        "the store page is the default or a plain http(s) address");
    const std::string& email = settings.supportEmail;
    const std::size_t at = email.find('@');
    FuzzEnvironment::require(email == GameSettings::defaultSupportEmail ||
                                 (isPlainText(email) && at != std::string::npos && at > 0 &&
                                  at + 1 < email.size() && email.find('@', at + 1) == std::string::npos),
                             "the support address is the default or one plain name@domain");

    const GameSettings again = GameSettings::fromJson(settingsFile(settings), "written settings");
    FuzzEnvironment::require(again.storePageUrl == settings.storePageUrl &&
                                 again.supportEmail == settings.supportEmail,
                             "settings written to a file read back the same");
    return 0;
}
