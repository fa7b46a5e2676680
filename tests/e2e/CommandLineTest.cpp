#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--headless", "--size", "768x1024", "--data-dir", "/tmp/d", "--seed",
                                    "18446744073709551615", "--assets", "a", "--fake-platform", "--script",
                                    "s.txt", "--date", "2027-03-14"},
                                   options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameWidth, 768);
    EXPECT_EQ(options.frameHeight, 1024);
    EXPECT_EQ(options.dataDirectory, "/tmp/d");
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.assetRoot, "a");
    EXPECT_TRUE(options.fakePlatform);
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_EQ(options.date, "2027-03-14");
    EXPECT_TRUE(options.usesVirtualClock());

    RunnerOptions monkey;
    ASSERT_TRUE(CommandLine::parse({"--monkey", "50"}, monkey, error));
    EXPECT_EQ(monkey.monkeyEvents, 50);
    EXPECT_FALSE(monkey.fastFingers);
    EXPECT_TRUE(monkey.usesVirtualClock());
    RunnerOptions fast;
    ASSERT_TRUE(CommandLine::parse({"--fast-fingers", "--monkey", "5"}, fast, error));
    EXPECT_TRUE(fast.fastFingers);
    EXPECT_FALSE(RunnerOptions().usesVirtualClock());
}

TEST(CommandLine, RejectsBadArgumentsByName) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The sizes try a missing height, a zero, a negative and a too large number. The last two rows
    // hold flags that are well formed one by one but wrong in combination.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"--size"}, "--size needs a value"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT in pixels (e.g. 640x960), not \"640\""},
        {{"--size", "0x960"}, "--size needs WIDTHxHEIGHT in pixels (e.g. 640x960), not \"0x960\""},
        {{"--size", "640x-1"}, "--size needs WIDTHxHEIGHT in pixels (e.g. 640x960), not \"640x-1\""},
        {{"--size", "99999x10"}, "--size needs WIDTHxHEIGHT in pixels (e.g. 640x960), not \"99999x10\""},
        {{"--seed", "-4"}, "--seed needs a whole number, not \"-4\""},
        {{"--seed", "12a"}, "--seed needs a whole number, not \"12a\""},
        {{"--monkey", "many"}, "--monkey needs a count of events, not \"many\""},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--script", "a", "--monkey", "3"}, "--script and --monkey cannot be used together"},
        {{"--fast-fingers"}, "--fast-fingers needs --monkey"},
    };
    for (const Case& test : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(test.arguments, options, error)) << test.message;
        // The whole message is compared, so rewording one in the parser means changing its row
        // here too.
        EXPECT_EQ(error, test.message);
    }
}

} // namespace
