/*
 * Carries out parsed commands in order against the live game, through the director, the key-value
 * store and the callbacks of the Stage. The play loop hands each command to playOne, which either
 * succeeds or gives a reason, and then looks at whether the run was asked to stop. Two flags live
 * across commands: fingerDown_ keeps touches in a valid order, and quit_ ends the loop as a
 * success.
 */
#include "ScriptPlayer.h"

#include "LayoutDump.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"

#include <cmath>

namespace {

// Scripts give touches in the visible area; the dispatcher wants the whole design area.
engine::Vec2 toDesign(engine::Vec2 visiblePoint) {
    // With a visible origin of (0, 100), the script's point (10, 20) becomes (10, 120).
    return engine::Director::instance().visibleOrigin() + visiblePoint;
}

} // namespace

// The stream is held by reference and must outlive the player.
ScriptPlayer::ScriptPlayer(Stage stage, std::ostream& output) : stage_(std::move(stage)), output_(output) {}

bool ScriptPlayer::play(const std::vector<ScriptCommand>& commands, int& failedLine, std::string& reason) {
    reason.clear();
    for (const ScriptCommand& command : commands) {
        // A stop request counts as a failure even when the command itself worked, unless that
        // command was `quit`. The reason is then still empty, which is why it is cleared at the
        // start and filled in below.
        if (!playOne(command, reason) || (stopRequested() && !quit_)) {
            if (reason.empty())
                reason = "stopped before the end: the runner was asked to quit";
            failedLine = command.line;
            return false;
        }
        if (quit_)
            break;
    }
    return true;
}

bool ScriptPlayer::playOne(const ScriptCommand& command, std::string& reason) {
    using Kind = ScriptCommand::Kind;
    using Phase = engine::EventDispatcher::TouchPhase;
    engine::Director& director = engine::Director::instance();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    constexpr int kFinger = 0;

    switch (command.kind) {
    case Kind::Wait: {
        // At 60 frames a second, "wait 0.5" is 30 frames. Rounding keeps a quotient just under 30
        // from losing a frame; a wait shorter than half a frame advances none.
        const double frames = std::round(command.seconds / director.frameInterval());
        // Checked before each frame so that closing the window cuts a long wait short. The command
        // still returns true, and play reports the stop.
        for (long frame = 0; frame < static_cast<long>(frames) && !stopRequested(); ++frame)
            stage_.advanceFrame();
        return true;
    }
    case Kind::Down:
        if (fingerDown_) {
            reason = "down while the finger is already down";
            return false;
        }
        fingerDown_ = true;
        director.eventDispatcher().dispatchTouch(Phase::Began, kFinger, toDesign(command.point));
        return true;
    case Kind::Move:
    case Kind::Up:
        if (!fingerDown_) {
            reason = std::string(command.kind == Kind::Move ? "move" : "up") + " without a finger down";
            return false;
        }
        // A move keeps the finger down and an up releases it, so the next `down` is accepted
        // again.
        fingerDown_ = command.kind == Kind::Move;
        director.eventDispatcher().dispatchTouch(command.kind == Kind::Move ? Phase::Moved : Phase::Ended,
                                                 kFinger, toDesign(command.point));
        return true;
    case Kind::Back:
        director.eventDispatcher().dispatchKey(engine::Key::Back);
        return true;
    case Kind::Shot: {
        std::string error;
        if (!stage_.screenshot(command.path, error)) {
            reason = "cannot write " + command.path + ": " + error;
            return false;
        }
        return true;
    }
    case Kind::Store:
        // Asking contains first tells a missing key from one stored with an empty text.
        if (store.contains(command.key))
            output_ << command.key << '=' << store.getString(command.key, "") << '\n';
        else
            output_ << command.key << " (missing)\n";
        output_.flush();
        return true;
    case Kind::ExpectStore: {
        if (!store.contains(command.key)) {
            reason = "expected " + command.key + "=" + command.value + ", but " + command.key + " is not set";
            return false;
        }
        const std::string actual = store.getString(command.key, "");
        if (actual != command.value) {
            reason =
                "expected " + command.key + "=" + command.value + ", found " + command.key + "=" + actual;
            return false;
        }
        return true;
    }
    case Kind::SetStore:
        store.setString(command.key, command.value);
        // Flushing at once makes a failed write show at this line of the script and not at some
        // later one.
        if (!store.flush()) {
            reason = "cannot write the store file";
            return false;
        }
        return true;
    case Kind::Quit:
        quit_ = true;
        return true;
    case Kind::Board:
        // Without the callback the line is still printed, as "BOARD=" with nothing after it.
        output_ << "BOARD=" << (stage_.describeBoard ? stage_.describeBoard() : std::string()) << '\n';
        output_.flush();
        return true;
    case Kind::Verdict:
        output_ << "VERDICT=" << (stage_.verdict ? stage_.verdict() : std::string("none")) << '\n';
        output_.flush();
        return true;
    case Kind::Layout: {
        std::string error;
        if (!LayoutDump::write(command.path, error)) {
            reason = "cannot write " + command.path + ": " + error;
            return false;
        }
        return true;
    }
    case Kind::Resize: {
        // This text is used when the callback is empty, because `||` then skips the call;
        // otherwise the callback can replace it with its own reason. The `key` command works the
        // same way.
        std::string error = "this runner has no window to resize";
        if (!stage_.resize || !stage_.resize(engine::Size(command.point.x, command.point.y), error)) {
            reason = "cannot resize the window: " + error;
            return false;
        }
        return true;
    }
    case Kind::Click:
        if (!stage_.click) {
            reason = "this runner has no window to click";
            return false;
        }
        // SdlEventTranslator gives the mouse touch id 0, the same as kFinger, so a click passing
        // through it now would begin a second touch on an id already in use.
        if (fingerDown_) {
            reason = "click while the finger is down";
            return false;
        }
        stage_.click(command.point);
        return true;
    case Kind::Key: {
        std::string error = "this runner has no keyboard";
        if (!stage_.key || !stage_.key(command.key, error)) {
            reason = "cannot press " + command.key + ": " + error;
            return false;
        }
        return true;
    }
    }
    reason = "unknown command";
    return false;
}
