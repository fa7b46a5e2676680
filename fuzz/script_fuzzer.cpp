// The headless runner's script reader, Script::parse, on any text. A script it accepts must hold only
// commands the player can run (waits within their bounds, finite points, named keys and files, lines
// in order) and must read the same when written out again one command a line; a refused one names a
// line of the text, in a short reason that quotes no control byte as it stands.
#include "Script.h"
#include "support/FuzzEnvironment.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// One command as a script line.
std::string line(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Wait:
        return "wait " + number(command.seconds);
    case Kind::Down:
        return "down " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Move:
        return "move " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Up:
        return "up " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Back:
        return "back";
    case Kind::Shot:
        return "shot " + command.path;
    case Kind::Store:
        return "store " + command.key;
    case Kind::ExpectStore:
        return "expect-store " + command.key + " " + command.value;
    case Kind::SetStore:
        return "set-store " + command.key + " " + command.value;
    case Kind::Quit:
        return "quit";
    case Kind::Layout:
        return "layout " + command.path;
    case Kind::Resize:
        return "resize " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Click:
        return "click " + number(command.point.x) + " " + number(command.point.y);
    case Kind::Key:
        return "key " + command.key;
    case Kind::Board:
        return "board";
    case Kind::Verdict:
        return "verdict";
    }
    return {};
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.point.x == b.point.x && a.point.y == b.point.y &&
           a.path == b.path && a.key == b.key && a.value == b.value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;

    std::vector<ScriptCommand> commands;
    Script::Error error;
    if (!Script::parse(text, commands, error)) {
        FuzzEnvironment::require(error.line >= 1 && error.line <= lines && !error.message.empty(),
                                 "a refused script names one of its lines and the reason");
        // At most 80 bytes of the line are quoted, but an escaped control byte takes four characters.
        bool printable = error.message.size() <= 4 * 80 + 80;
        for (char c : error.message)
            printable = printable && (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        FuzzEnvironment::require(printable, "the reason is one short line with no control bytes");
        return 0;
    }

    int previousLine = 0;
    std::string written;
    for (const ScriptCommand& command : commands) {
        FuzzEnvironment::require(command.line > previousLine && command.line <= lines,
                                 "commands in line order");
        previousLine = command.line;
        FuzzEnvironment::require(command.seconds >= 0.0f && command.seconds <= Script::kMaxWait,
                                 "waits within bounds");
        FuzzEnvironment::require(std::isfinite(command.point.x) && std::isfinite(command.point.y),
                                 "finite touch points");
        written += line(command) + "\n";
    }

    std::vector<ScriptCommand> reread;
    FuzzEnvironment::require(Script::parse(written, reread, error) && reread.size() == commands.size(),
                             "a script written out again is accepted");
    for (std::size_t i = 0; i < commands.size(); ++i)
        FuzzEnvironment::require(same(reread[i], commands[i]), "and reads the same");
    return 0;
}
