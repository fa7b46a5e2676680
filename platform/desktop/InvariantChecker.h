#pragma once

#include <map>
#include <string>

namespace engine {
class Node;
}

// What must hold in every frame whatever the player does, checked by the runner after each frame of a
// scripted or monkey run (--check-invariants):
//  - the hint count, the experience points and the solved-level count are never negative, and the
//    solved count never passes the number of levels;
//  - every saved game parses and fits its puzzle: level progress fits the level of the stored index,
//    the custom board string passes its check, custom progress fits the saved custom board;
//  - the touch gate (the dispatcher's) is never closed for more than 3 s of game time unless a
//    platform request is still waiting for its answer;
//  - every press lands on a widget the player can see: neither it nor an ancestor hidden or scaled to
//    nothing, something of it drawn with an opacity above 0 (opacity does not pass to children), and
//    no open panel in front of it.
// It also counts what it saw, for the run's summary line.
class InvariantChecker {
public:
    static constexpr double kLongestGateClosure = 3.0;

    // Checks the frame just drawn; false, with what broke in `failure`, when something does not hold.
    bool checkFrame(std::string& failure);
    // A press landed on `widget` (see PressWitness); a press on something not on show fails the frame.
    void checkPress(const engine::Node& widget);

    // One line: frames and game time checked, saved strings checked, hint range, gate closures,
    // and the share of frames spent in each scene.
    std::string summary() const;

private:
    bool checkCounters(std::string& failure);
    bool checkSavedGames(std::string& failure);
    bool checkTouchGate(double now, std::string& failure);
    // Why the player cannot see `widget`, or "" when it is on show.
    static std::string whyNotOnShow(const engine::Node& widget);
    void countScene();

    long long frames_ = 0;
    double firstTime_ = -1.0;
    double lastTime_ = 0.0;
    // Saved strings are checked when they change.
    std::string levelProgress_;
    int levelIndex_ = -2;
    std::string customBoard_;
    std::string customProgress_;
    long long savedStringsChecked_ = 0;
    int lowestHints_ = -1;
    int highestHints_ = -1;
    // When the touch gate last closed; negative while it is open.
    double gateClosedSince_ = -1.0;
    long long gateClosures_ = 0;
    double longestGateClosure_ = 0.0;
    std::map<std::string, long long> framesPerScene_;
    long long pressesChecked_ = 0;
    // The first press that landed on something not on show, until the frame check reports it.
    std::string pressFailure_;
};
