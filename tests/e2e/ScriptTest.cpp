/*
 * Checks how script text becomes ScriptCommand values and how a script file is read in the first
 * place. Blank lines and # comments give no command but still count, so the line in a command or
 * an error is the line of the text. Good scripts are checked field by field, bad ones through
 * tables that pair each input with its exact message. Parsing takes a string and reading gives
 * one, so the two are tested apart from each other.
 */
#include "Script.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandWithItsLine) {
    // The text mixes an indented line, a CRLF ending and a last line with no line break. None of
    // these may spoil a number or lose a command.
    const char* text = "# a walk\n"
                       "\n"
                       "wait 1.5\n"
                       "  down 10 20.5\n"
                       "move -3 4\n"
                       "up 5 6\r\n"
                       "back\n"
                       "shot out/first shot.png\n"
                       "store CURRENT_LEVEL_INDEX\n"
                       "expect-store PROGRESS 0,1 2\n"
                       "set-store EMPTY\n"
                       "quit";
    std::vector<ScriptCommand> commands;
    Script::Error error;
    ASSERT_TRUE(Script::parse(text, commands, error)) << error.line << ": " << error.message;
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_FLOAT_EQ(commands[0].seconds, 1.5f);
    EXPECT_EQ(commands[1].kind, Kind::Down);
    EXPECT_EQ(commands[1].point, engine::Vec2(10.0f, 20.5f));
    EXPECT_EQ(commands[2].point, engine::Vec2(-3.0f, 4.0f));
    EXPECT_EQ(commands[3].kind, Kind::Up);
    EXPECT_EQ(commands[4].kind, Kind::Back);
    EXPECT_EQ(commands[5].path, "out/first shot.png") << "the path is the rest of the line";
    EXPECT_EQ(commands[6].key, "CURRENT_LEVEL_INDEX");
    EXPECT_EQ(commands[7].key, "PROGRESS");
    EXPECT_EQ(commands[7].value, "0,1 2") << "the value is the rest of the line";
    EXPECT_EQ(commands[8].kind, Kind::SetStore);
    // set-store accepts a key with nothing after it and stores an empty value.
    EXPECT_EQ(commands[8].value, "");
    EXPECT_EQ(commands[9].kind, Kind::Quit);
    EXPECT_EQ(commands[9].line, 12);
}

TEST(Script, ReportsTheFirstBadLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // The number cases follow two paths. "1e9" and "-1" are read as numbers and fail the range,
    // while "nan", "inf" and "1x" do not count as numbers at all and get the usage message. resize
    // has one message for both, so a missing height and a height of 20000 read the same.
    const Case cases[] = {
        {"wait 1\njump 3 4\n", 2, "unknown command \"jump\""},
        {"wait\n", 1, "wait needs one number of seconds"},
        {"wait soon\n", 1, "wait needs one number of seconds"},
        {"wait 1 2\n", 1, "wait needs one number of seconds"},
        {"wait -1\n", 1, "wait must be from 0 to 3600 seconds"},
        {"wait 1e9\n", 1, "wait must be from 0 to 3600 seconds"},
        {"wait nan\n", 1, "wait needs one number of seconds"},
        {"down 10\n", 1, "down needs two numbers, X and Y"},
        {"move 1 2 3\n", 1, "move needs two numbers, X and Y"},
        {"up 1x 2\n", 1, "up needs two numbers, X and Y"},
        {"down inf 2\n", 1, "down needs two numbers, X and Y"},
        {"shot\n", 1, "shot needs a file path"},
        {"store\n", 1, "store needs one key"},
        {"store A B\n", 1, "store needs one key"},
        {"expect-store\n", 1, "expect-store needs a key and a value"},
        {"back now\n", 1, "back takes no arguments"},
        {"# fine\n\nquit please\n", 3, "quit takes no arguments"},
        {"WAIT 1\n", 1, "unknown command \"WAIT\""},
        {"layout\n", 1, "layout needs a file path"},
        {"resize 1000\n", 1, "resize needs a width and a height from 1 to 16384"},
        {"resize 0 700\n", 1, "resize needs a width and a height from 1 to 16384"},
        {"resize 1000 20000\n", 1, "resize needs a width and a height from 1 to 16384"},
        {"click 5\n", 1, "click needs two numbers, X and Y"},
        {"key\n", 1, "key needs one key name"},
        {"key Shift Tab\n", 1, "key needs one key name"},
        {"verdict now\n", 1, "verdict takes no arguments"},
    };
    for (const Case& test : cases) {
        std::vector<ScriptCommand> commands;
        Script::Error error;
        EXPECT_FALSE(Script::parse(test.text, commands, error)) << test.text;
        EXPECT_EQ(error.line, test.line) << test.text;
        // The messages are compared whole, so a change of wording in the parser has to be made
        // here too.
        EXPECT_EQ(error.message, test.message) << test.text;
    }
}

TEST(Script, ReadsTheWindowCommands) {
    std::vector<ScriptCommand> commands;
    Script::Error error;
    ASSERT_TRUE(Script::parse("layout out/home screen.json\nresize 1000 700\nclick 5 6.5\nkey Shift+Tab\n",
                              commands, error))
        << error.line << ": " << error.message;
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Kind::Layout);
    EXPECT_EQ(commands[0].path, "out/home screen.json") << "the path is the rest of the line";
    EXPECT_EQ(commands[1].kind, Kind::Resize);
    // resize shares the point field with click: the width is in x and the height in y.
    EXPECT_EQ(commands[1].point, engine::Vec2(1000.0f, 700.0f));
    EXPECT_EQ(commands[2].kind, Kind::Click);
    EXPECT_EQ(commands[2].point, engine::Vec2(5.0f, 6.5f));
    EXPECT_EQ(commands[3].kind, Kind::Key);
    // The combination stays one string with its plus sign; written with a space, as "Shift Tab",
    // it is two words and is refused.
    EXPECT_EQ(commands[3].key, "Shift+Tab");
}

TEST(Script, EmptyAndCommentOnlyTextsHaveNoCommands) {
    for (const char* text : {"", "\n\n", "# only a comment", "   \t\n# x\n"}) {
        // The list starts with a leftover command, so finding it empty proves that parse() clears
        // what it is given.
        std::vector<ScriptCommand> commands{ScriptCommand{}};
        Script::Error error;
        EXPECT_TRUE(Script::parse(text, commands, error)) << text;
        EXPECT_TRUE(commands.empty()) << text;
    }
}

TEST(Script, SkipsAByteOrderMarkAndQuotesBadLinesShortAndEscaped) {
    std::vector<ScriptCommand> commands;
    Script::Error error;
    // The first three bytes are the UTF-8 byte order mark. A hex escape in a literal runs on
    // through hex digits, so a command that begins with a to f, such as back, could not follow the
    // mark directly here.
    ASSERT_TRUE(Script::parse("\xEF\xBB\xBFwait 1\nquit\n", commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);

    // A byte order mark anywhere else is part of the text.
    EXPECT_FALSE(Script::parse("wait 1\n\xEF\xBB\xBFquit\n", commands, error));
    EXPECT_EQ(error.line, 2);

    const std::string junk = "\x1b[2J" + std::string(300, 'z') + "\n";
    EXPECT_FALSE(Script::parse(junk, commands, error));
    // The quote is cut after 80 characters of the input: the escape character and "[2J" make 4,
    // and 76 of the 300 z's fill the rest. The escape character counts as one although it is
    // printed as four.
    EXPECT_EQ(error.message, "unknown command \"\\x1b[2J" + std::string(76, 'z') + "...\"");
}

TEST(Script, ReadsOnlyRegularFilesOfAFewMebibytes) {
    tilecrest_test::TemporaryDirectory folder;
    const std::filesystem::path script = folder.path() / "walk.txt";
    std::ofstream(script) << "wait 1\n";
    const std::filesystem::path pipe = folder.path() / "pipe";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a reader that did not look at the file type first would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::filesystem::path huge = folder.path() / "huge.txt";
    std::ofstream(huge).close();
    // Stretching an empty file gives one that is a single byte over the limit without writing its
    // contents.
    std::filesystem::resize_file(huge, Script::kMaxFileBytes + 1);

    std::string text;
    std::string error;
    EXPECT_TRUE(Script::readFile(script, text, error)) << error;
    EXPECT_EQ(text, "wait 1\n");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    // /dev/zero never ends, so it has to be refused by its type. The reason for the missing file
    // is the system's own error text.
    const Case cases[] = {
        {folder.path(), "it is a folder, not a file"},
        {pipe, "it is not a regular file"}, // and the read does not wait for a writer
        {"/dev/zero", "it is not a regular file"},
        {huge, "it is larger than 4 MiB"},
        {folder.path() / "missing.txt", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_FALSE(Script::readFile(c.path, text, error));
        EXPECT_EQ(error, c.reason);
        // text still holds "wait 1\n" from the good read when the first case runs, so this shows
        // that a failed read clears it.
        EXPECT_TRUE(text.empty());
    }
}

} // namespace
