#include "InvariantChecker.h"

#include "DesktopBridgeBackend.h"
#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "state/Constants.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

const char* const emptyValue = "-1";

// The hidden words of a board string that passed Constants::isValidCustomBoard, in order.
std::vector<std::string> boardWords(const std::string& board) {
    std::vector<std::string> words;
    const std::vector<std::string> boardAndFlag = Constants::explode(board, "@");
    for (const std::string& wordPart : Constants::explode(boardAndFlag.at(0), "#")) {
        std::string word;
        for (const std::string& letterPart : Constants::explode(wordPart, "|"))
            word += Constants::explode(letterPart, ",").at(2);
        words.push_back(word);
    }
    return words;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

bool InvariantChecker::checkFrame(std::string& failure) {
    const double now = engine::Director::instance().time();
    if (firstTime_ < 0.0)
        firstTime_ = now;
    lastTime_ = now;
    ++frames_;
    countScene();
    return checkCounters(failure) && checkSavedGames(failure) && checkTouchGate(now, failure);
}

bool InvariantChecker::checkCounters(std::string& failure) {
    Constants& constants = *Constants::getInstance();
    const int hints = constants.currentHintCount.asInt();
    const int xp = constants.currentXpCount.asInt();
    const int solved = constants.currentLevelIndex.asInt();
    lowestHints_ = lowestHints_ < 0 ? hints : std::min(lowestHints_, hints);
    highestHints_ = std::max(highestHints_, hints);
    if (hints < 0) {
        failure = "the hint count is " + std::to_string(hints);
        return false;
    }
    if (xp < 0) {
        failure = "the experience points are " + std::to_string(xp);
        return false;
    }
    if (solved < 0 || solved > constants.levelCount) {
        failure = "the solved-level count is " + std::to_string(solved);
        return false;
    }
    return true;
}

bool InvariantChecker::checkSavedGames(std::string& failure) {
    Constants& constants = *Constants::getInstance();
    const std::string levelProgress = constants.savedLevelGame.asString();
    const int levelIndex = constants.currentLevelIndex.asInt();
    if (levelProgress != levelProgress_ || levelIndex != levelIndex_) {
        levelProgress_ = levelProgress;
        levelIndex_ = levelIndex;
        ++savedStringsChecked_;
        const LevelJSON& levels = *LevelJSON::getInstance();
        // Before the splash has loaded the levels there is nothing to check progress against.
        if (levelProgress != emptyValue && levels.isLoaded()) {
            if (levelIndex >= levels.levelCount()) {
                failure = "level progress " + quoted(levelProgress) + " is saved after the last level";
                return false;
            }
            if (!Constants::progressFitsPuzzle(levelProgress, levels.getBoard(levelIndex))) {
                failure = "level progress " + quoted(levelProgress) + " does not fit level " +
                          std::to_string(levelIndex + 1);
                return false;
            }
        }
    }

    const std::string board = constants.savedCustomBoard.asString();
    const std::string customProgress = constants.savedCustomGame.asString();
    if (board == customBoard_ && customProgress == customProgress_)
        return true;
    customBoard_ = board;
    customProgress_ = customProgress;
    ++savedStringsChecked_;
    const bool hasBoard = board != emptyValue;
    if (hasBoard && !Constants::isValidCustomBoard(board)) {
        failure = "the saved custom board " + quoted(board) + " does not pass its check";
        return false;
    }
    if (customProgress == emptyValue)
        return true;
    if (!hasBoard) {
        failure = "custom progress " + quoted(customProgress) + " is saved without a custom board";
        return false;
    }
    if (!Constants::progressFitsPuzzle(customProgress, boardWords(board))) {
        failure = "custom progress " + quoted(customProgress) + " does not fit the board " + quoted(board);
        return false;
    }
    return true;
}

bool InvariantChecker::checkTouchGate(double now, std::string& failure) {
    if (Constants::getInstance()->inputEnabled) {
        gateClosedSince_ = -1.0;
        return true;
    }
    if (gateClosedSince_ < 0.0) {
        gateClosedSince_ = now;
        ++gateClosures_;
    }
    // A request still waiting for the platform's answer may keep the gate closed as long as it takes.
    const auto* desktop = dynamic_cast<const DesktopBridgeBackend*>(Bridge::backend());
    if (desktop && desktop->pendingAnswers() > 0) {
        gateClosedSince_ = now;
        return true;
    }
    const double closedFor = now - gateClosedSince_;
    longestGateClosure_ = std::max(longestGateClosure_, closedFor);
    if (closedFor > kLongestGateClosure) {
        failure = "touches have been refused for " + std::to_string(closedFor) +
                  " s with no platform request pending";
        return false;
    }
    return true;
}

void InvariantChecker::countScene() {
    const engine::Scene* scene = engine::Director::instance().runningScene();
    std::string name = "(none)";
    if (scene) {
        // Scenes are a plain engine scene around the game's layer; the layer names the screen.
        const engine::Node* layer = scene->children().empty() ? scene : scene->children().front();
        name = typeName(typeid(*layer));
    }
    ++framesPerScene_[name];
}

std::string InvariantChecker::summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "invariants checked: %lld frames, %.1f s of game time, %lld saved-string changes checked, "
                  "hints %d..%d, touch gate closed %lld times (longest %.2f s); frames per scene:",
                  frames_, lastTime_ - std::max(firstTime_, 0.0), savedStringsChecked_, lowestHints_,
                  highestHints_, gateClosures_, longestGateClosure_);
    std::string text = line;
    for (const auto& [scene, frames] : framesPerScene_)
        text += " " + scene + " " + std::to_string(frames);
    return text;
}
