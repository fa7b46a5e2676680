/*
 * Checks how the settings are read from JSON: good values replace the defaults, bad ones are
 * logged and leave the default in place. The tests pass their own text and a source name to
 * fromJson, and the last one reads the packaged file through getInstance.
 */
#include "state/GameSettings.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSettingsTest, FileValuesReplaceTheDefaults) {
    const GameSettings settings = GameSettings::fromJson(
        R"({"storePageUrl": "https://example.com/tilecrest", "supportEmail": "help@example.com"})", "test");
    EXPECT_EQ(settings.storePageUrl, "https://example.com/tilecrest");
    EXPECT_EQ(settings.supportEmail, "help@example.com");
}

TEST(GameSettingsTest, MissingOrBadValuesKeepTheDefaults) {
    struct Case {
        const char* json;
        bool logged;
    };
    // A missing key is normal and stays silent. Text that is not a JSON object, a value of the
    // wrong type or a badly formed address is logged.
    const Case cases[] = {
        {R"({})", false},
        {R"(not json)", true},
        {R"(["https://example.com"])", true},
        {R"({"storePageUrl": 5, "supportEmail": true})", true},
        {R"({"storePageUrl": "ftp://example.com/app", "supportEmail": "no-at-sign"})", true},
        {R"({"storePageUrl": "https://example.com/a b", "supportEmail": "a@b@c"})", true},
        {R"({"storePageUrl": "https://", "supportEmail": "help@example.com?subject=x"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the lines of an earlier case from counting for this
        // one.
        tilecrest_test::LogCapture log;
        const GameSettings settings = GameSettings::fromJson(c.json, "settings file");
        EXPECT_EQ(settings.storePageUrl, GameSettings::defaultStorePageUrl);
        EXPECT_EQ(settings.supportEmail, GameSettings::defaultSupportEmail);
        // The source name given to fromJson has to appear in the message.
        EXPECT_EQ(log.contains("settings file"), c.logged);
    }
}

TEST(GameSettingsTest, PackagedFileIsValid) {
    tilecrest_test::LogCapture log;
    const GameSettings* settings = GameSettings::getInstance();
    EXPECT_TRUE(settings->storePageUrl.starts_with("https://"));
    EXPECT_NE(settings->supportEmail.find('@'), std::string::npos);
    EXPECT_FALSE(log.contains(GameSettings::fileName));
}

} // namespace
