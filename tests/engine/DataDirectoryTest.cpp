/*
 * Checks how the data folder is chosen from a command-line flag, environment variables and the
 * account's home folder. Each case sets its variables through scoped objects that put the old
 * values back, so the cases do not affect one another.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

using engine::DataDirectory;

// Sets or unsets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The flag and the program's own variable are used as they are, while the XDG and home folders get
// the application name added. An empty variable counts as unset.
TEST(DataDirectory, FlagThenVariableThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* dataDirVariable;
        const char* xdgDataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/flag", "/variable", "/xdg", "/flag"},
        {"", "/variable", "/xdg", "/variable"},
        {"", nullptr, "/xdg", "/xdg/someapp"},
        {"", "", "", "/home/player/.local/share/someapp"},
        {"", nullptr, "relative/xdg", "/home/player/.local/share/someapp"}, // XDG ignores relative paths
    };
    EnvironmentVariable home("HOME", "/home/player");
    for (const Case& c : cases) {
        EnvironmentVariable dataDir("SOMEAPP_DATA_DIR", c.dataDirVariable);
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataDirectory::resolve(c.flag, "SOMEAPP_DATA_DIR", "someapp"), c.expected)
            << c.flag << " " << c.xdgDataHome;
    }
}

// An empty HOME is no home: the account's home folder comes from the system's user list, never the
// working folder of wherever the game was started.
TEST(DataDirectory, AnEmptyOrMissingHomeIsLookedUpInTheUserList) {
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir && entry->pw_dir[0] == '/') << "this account has no home folder";
    // Copied out at once, since a later user-list lookup may overwrite the entry.
    const std::filesystem::path expected = std::filesystem::path(entry->pw_dir) / ".local/share/someapp";
    EnvironmentVariable dataDir("SOMEAPP_DATA_DIR", nullptr);
    EnvironmentVariable xdg("XDG_DATA_HOME", nullptr);
    // The cast gives both list elements one type; a bare nullptr would not let the list's type be
    // deduced.
    for (const char* home : {"", static_cast<const char*>(nullptr)}) {
        EnvironmentVariable variable("HOME", home);
        EXPECT_EQ(DataDirectory::resolve("", "SOMEAPP_DATA_DIR", "someapp"), expected)
            << (home ? "empty" : "unset");
    }
}

} // namespace
