#pragma once

#include "ScriptCommand.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reads runner scripts: one command a line, blank lines and lines starting with "#" ignored.
//
//   wait S               advance S seconds (0 to 3600), frame by frame
//   down X Y | move X Y | up X Y
//                        one finger, at design points of the visible area (origin bottom-left)
//   back                 the back key
//   shot PATH            write a PNG of the frame
//   store KEY            print KEY=VALUE, or "KEY (missing)"
//   expect-store KEY VALUE
//                        fail unless the stored text of KEY is VALUE (the rest of the line)
//   set-store KEY VALUE  store VALUE (the rest of the line) and flush
//   layout PATH          write the layout of the frame as JSON (see LayoutDump)
//   resize W H           resize the window to W x H, as a player dragging its edge would
//   click X Y            a mouse click at X Y of the window (origin top-left), through the window's
//                        own mouse handling
//   key NAME             a key pressed and let go, by SDL's name ("Return", "Tab", "A", "?"),
//                        "Shift+" before it for Shift, through the window's own key handling
//   quit                 stop here
class Script {
public:
    struct Error {
        int line = 0;
        std::string message;
    };

    // The commands of `text`; false, with the first bad line in `error`, when any line is not a
    // well-formed command. A UTF-8 byte order mark at the start is skipped.
    static bool parse(std::string_view text, std::vector<ScriptCommand>& commands, Error& error);

    // Reads the script file at `path`: a regular file of at most kMaxFileBytes. False, with the reason
    // in `error`, for anything else (a folder, a device, a named pipe, a huge file, a read error).
    static bool readFile(const std::filesystem::path& path, std::string& text, std::string& error);

    // The largest script file read; the longest real scripts are a few hundred kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // The longest `wait` accepted, seconds.
    static constexpr float kMaxWait = 3600.0f;
};
