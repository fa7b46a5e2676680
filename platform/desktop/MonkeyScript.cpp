#include "MonkeyScript.h"

#include <algorithm>
#include <random>

class MonkeyScript::Builder {
public:
    Builder(std::uint64_t seed, engine::Size area) : generator_(seed), area_(area) {}

    float real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(generator_); }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }
    engine::Vec2 anywhere() { return {real(0.0f, area_.width), real(0.0f, area_.height)}; }
    engine::Vec2 near(engine::Vec2 point, float reach) {
        return {std::clamp(point.x + real(-reach, reach), 0.0f, area_.width),
                std::clamp(point.y + real(-reach, reach), 0.0f, area_.height)};
    }

    void touch(ScriptCommand::Kind kind, engine::Vec2 point) {
        ScriptCommand command;
        command.kind = kind;
        command.point = point;
        add(command);
    }
    void wait(float seconds) {
        ScriptCommand command;
        command.kind = ScriptCommand::Kind::Wait;
        command.seconds = seconds;
        add(command);
    }
    void tap(engine::Vec2 point) {
        touch(ScriptCommand::Kind::Down, point);
        touch(ScriptCommand::Kind::Up, point);
    }
    engine::Vec2 topRightCorner() {
        return {area_.width - real(0.0f, 40.0f), area_.height - real(0.0f, 40.0f)};
    }
    void back() {
        ScriptCommand command;
        command.kind = ScriptCommand::Kind::Back;
        add(command);
    }

    void setEvent(int event) { event_ = event; }
    // Commands go to the end of `commands` until the next call.
    void writeTo(std::vector<ScriptCommand>& commands) { commands_ = &commands; }

private:
    void add(ScriptCommand command) {
        command.line = event_;
        commands_->push_back(std::move(command));
    }

    std::mt19937_64 generator_;
    engine::Size area_;
    int event_ = 0;
    std::vector<ScriptCommand>* commands_ = nullptr;
};

MonkeyScript::MonkeyScript(std::uint64_t seed, engine::Size visibleSize, bool fastFingers)
    : builder_(std::make_unique<Builder>(seed, visibleSize)), fastFingers_(fastFingers) {}

MonkeyScript::~MonkeyScript() = default;

std::vector<ScriptCommand> MonkeyScript::generate(int events, std::uint64_t seed, engine::Size visibleSize,
                                                  bool fastFingers) {
    std::vector<ScriptCommand> commands;
    MonkeyScript(seed, visibleSize, fastFingers).next(events, commands);
    return commands;
}

void MonkeyScript::next(int events, std::vector<ScriptCommand>& commands) {
    using Kind = ScriptCommand::Kind;
    constexpr float kFrame = 1.0f / 60.0f;
    const bool fastFingers = fastFingers_;
    Builder& builder = *builder_;
    commands.clear();
    builder.writeTo(commands);
    const int last = eventsMade_ + events;
    for (int event = eventsMade_ + 1; event <= last; ++event) {
        builder.setEvent(event);
        // Fast fingers take the top of the range; the plain events keep their shares below it.
        const int roll = builder.integer(0, fastFingers ? 129 : 99);
        if (roll < 45) {
            const engine::Vec2 point = builder.anywhere();
            builder.touch(Kind::Down, point);
            builder.wait(builder.real(0.0f, 0.15f));
            builder.touch(Kind::Up, point);
        } else if (roll < 92) {
            // A swipe in small steps, as a finger tracing a word moves.
            engine::Vec2 point = builder.anywhere();
            builder.touch(Kind::Down, point);
            const int steps = builder.integer(2, 12);
            for (int step = 0; step < steps; ++step) {
                builder.wait(2.0f * kFrame);
                point = builder.near(point, 80.0f);
                builder.touch(Kind::Move, point);
            }
            builder.touch(Kind::Up, point);
        } else if (roll < 100) {
            builder.back();
        } else if (roll < 110) {
            // Two taps inside one frame: a double tap on one spot, or the second close to the first.
            const engine::Vec2 point = builder.anywhere();
            builder.tap(point);
            builder.tap(builder.integer(0, 1) == 0 ? point : builder.near(point, 30.0f));
        } else if (roll < 120) {
            // More taps while whatever the first one started (a scene sliding in, a panel opening or
            // closing) is still moving.
            engine::Vec2 point = builder.anywhere();
            builder.tap(point);
            const int taps = builder.integer(1, 4);
            for (int tap = 0; tap < taps; ++tap) {
                builder.wait(static_cast<float>(builder.integer(1, 6)) * kFrame);
                point = builder.integer(0, 1) == 0 ? builder.near(point, 60.0f) : builder.anywhere();
                builder.tap(point);
            }
        } else {
            // The top-right corner just after a tap that may have opened a panel.
            builder.tap(builder.anywhere());
            builder.wait(builder.real(0.0f, 1.3f));
            builder.tap(builder.topRightCorner());
        }
        builder.wait(builder.real(0.05f, 0.8f));
    }
    eventsMade_ = last;
}
