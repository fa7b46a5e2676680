/*
 * Checks the order in which sources for the data folder are tried, with environment variables set
 * for one case at a time and put back afterwards.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::DataDirectory;

// Sets or unsets an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied because a later setenv may invalidate the pointer from getenv.
        // An unset variable stays apart from an empty one.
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
    // Not a copy: the name must outlive the object, as the literals below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, FlagThenVariableThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* dataDirVariable;
        const char* xdgDataHome;
        const char* expected;
    };
    // The flag and the variable are used as they stand, while the XDG and home folders get the
    // application's name added. Empty counts as unset.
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

} // namespace
