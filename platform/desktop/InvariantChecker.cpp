/*
 * Checks after each frame that the running game still keeps its rules, and gathers figures about
 * the run for one closing line. The per-frame check first records time and scene, then looks for a
 * bad press noted since, then tests the stored counters, the saved games and how long touches have
 * been refused. Presses are judged at the moment they land, but the verdict waits in shared state
 * until the next frame check reports it. The first broken rule ends the check with a sentence
 * saying what was found.
 */
#include "InvariantChecker.h"

#include "DesktopBridgeBackend.h"
#include "bridge/Bridge.h"
#include "content/LevelJSON.h"
#include "panels/OverlayPanel.h"
#include "panels/PuzzleSolvedPanel.h"
#include "rules/SavedGameText.h"
#include "state/SaveData.h"

#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The stored text that means no board or no progress is saved; the checks below compare against it
// before they parse anything.
const char* const emptyValue = "-1";

// The hidden words of a board string that passed SavedGameText::isValidCustomBoard, in order.
std::vector<std::string> boardWords(const std::string& board) {
    // Needs a board that passed its check, because at() throws when a piece is missing. The part
    // before '@' holds the words, '#' parts the words, '|' the letters and ',' a letter's fields,
    // of which the third is the text. So "0,0,C|1,0,A#0,1,T@0" gives "CA" and "T".
    std::vector<std::string> words;
    constexpr SavedGameText::EmptyLastPiece dropped = SavedGameText::EmptyLastPiece::Dropped;
    const std::vector<std::string> boardAndFlag = SavedGameText::split(board, '@', dropped);
    for (const std::string& wordPart : SavedGameText::split(boardAndFlag.at(0), '#', dropped)) {
        std::string word;
        for (const std::string& letterPart : SavedGameText::split(wordPart, '|', dropped))
            word += SavedGameText::split(letterPart, ',', dropped).at(2);
        words.push_back(word);
    }
    return words;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete. When demangling fails, the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A node by its name, or by its class when it has none.
std::string describe(const engine::Node& node) {
    // typeid on a reference to a polymorphic object gives the class the node really has, not
    // engine::Node.
    return node.name().empty() ? "a " + typeName(typeid(node)) : quoted(node.name());
}

// Whether `node` or something under it puts a pixel on the screen. Opacity does not pass to children
// here, so a transparent layer may still hold visible ones.
bool showsAnything(const engine::Node& node) {
    if (!node.isVisible() || node.scaleX() == 0.0f || node.scaleY() == 0.0f)
        return false;
    // The casts also match classes derived from these four. A plain container matches none and
    // counts as shown only through its children.
    const bool drawsItself =
        dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Label*>(&node) ||
        dynamic_cast<const engine::DrawNode*>(&node) || dynamic_cast<const engine::ColorLayer*>(&node);
    if (drawsItself && node.opacity() > 0)
        return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [](const engine::Node* child) { return showsAnything(*child); });
}

// The layers that cover the scene and swallow its touches while shown.
bool isPanel(const engine::Node& node) {
    return dynamic_cast<const OverlayPanel*>(&node) || dynamic_cast<const PuzzleSolvedPanel*>(&node);
}

} // namespace

bool InvariantChecker::checkFrame(std::string& failure) {
    const double now = engine::Director::instance().time();
    // A negative time means no frame has been checked yet. The summary measures from the first
    // checked frame, so frames at 0.5 s and 10.5 s give 10.0 s of game time.
    if (firstTime_ < 0.0)
        firstTime_ = now;
    lastTime_ = now;
    ++frames_;
    countScene();
    // Nothing here clears the text, so once a press has failed, every later frame check fails too.
    if (!pressFailure_.empty()) {
        failure = pressFailure_;
        return false;
    }
    // The order matters: checkCounters rejects a negative solved-level count before
    // checkSavedGames uses the same number as a level index. The first failing check also stops
    // the rest, so its reason is not overwritten.
    return checkCounters(failure) && checkSavedGames(failure) && checkTouchGate(now, failure);
}

void InvariantChecker::checkPress(const engine::Node& widget) {
    ++pressesChecked_;
    // Later presses are still counted, but only the first bad one is kept.
    if (!pressFailure_.empty())
        return;
    const std::string why = whyNotOnShow(widget);
    if (!why.empty())
        pressFailure_ = "a press landed on " + describe(widget) + ", which " + why;
}

// Returns an empty string when the widget is on show, else words that finish the sentence begun in
// checkPress, as in: a press landed on "play", which is not drawn: it is hidden. The walk up to
// the root is needed because a hidden or zero-scaled ancestor hides the widget as well.
std::string InvariantChecker::whyNotOnShow(const engine::Node& widget) {
    for (const engine::Node* node = &widget; node; node = node->parent()) {
        const std::string whose = node == &widget ? "it" : describe(*node) + " around it";
        if (!node->isVisible())
            return "is not drawn: " + whose + " is hidden";
        if (node->scaleX() == 0.0f || node->scaleY() == 0.0f)
            return "is not drawn: " + whose + " is scaled to nothing";
    }
    if (!showsAnything(widget))
        return "is fully transparent";
    // A panel drawn after the widget's branch, and not holding the widget, lies over it.
    for (const engine::Node* node = &widget; node->parent(); node = node->parent()) {
        // At each level only the siblings after this branch are looked at. A panel that holds the
        // widget is itself the branch at its level, so it is never taken for a cover. If the node
        // is not found, the loop has nothing to visit.
        const std::vector<engine::Node*> siblings = node->parent()->sortedChildren();
        auto after = std::find(siblings.begin(), siblings.end(), node);
        for (auto it = after == siblings.end() ? after : after + 1; it != siblings.end(); ++it) {
            if (isPanel(**it) && (*it)->isVisible())
                return "lies under " + describe(**it);
        }
    }
    return {};
}

bool InvariantChecker::checkCounters(std::string& failure) {
    SaveData& saveData = *SaveData::getInstance();
    // The stored texts themselves: the game reads a number out of range as the nearest usable one, but
    // it must never store one.
    const int hints = SavedGameText::leadingInteger(saveData.currentHintCount.asString());
    const int xp = SavedGameText::leadingInteger(saveData.currentXpCount.asString());
    const int solved = SavedGameText::leadingInteger(saveData.currentLevelIndex.asString());
    // A negative lowest value means none was seen yet, so the first count replaces it: counts of
    // 3, 5 and 2 leave it at 3, 3 and 2. Both extremes are updated before the tests, so a failing
    // count is included.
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
    // Equal to levelCount is allowed: it means that all levels are solved.
    if (solved < 0 || solved > SaveData::levelCount) {
        failure = "the solved-level count is " + std::to_string(solved);
        return false;
    }
    return true;
}

bool InvariantChecker::checkSavedGames(std::string& failure) {
    SaveData& saveData = *SaveData::getInstance();
    const std::string levelProgress = saveData.savedLevelGame.asString();
    const int levelIndex = SavedGameText::leadingInteger(saveData.currentLevelIndex.asString());
    // Parsing is done only when something changed. The level index is compared too, because the
    // same progress text may fit one level and not the next. The new values are remembered before
    // they are tested, so a bad one is reported on the frame where it appears and not again while
    // it stays the same.
    if (levelProgress != levelProgress_ || levelIndex != levelIndex_) {
        levelProgress_ = levelProgress;
        levelIndex_ = levelIndex;
        ++savedStringsChecked_;
        const LevelJSON& levels = *LevelJSON::getInstance();
        // Before the splash has loaded the levels there is nothing to check progress against.
        if (levelProgress != emptyValue && levels.isLoaded()) {
            // With every level solved there is no board left to compare with, so this has to come
            // before getBoard.
            if (levelIndex >= levels.levelCount()) {
                failure = "level progress " + quoted(levelProgress) + " is saved after the last level";
                return false;
            }
            if (!SavedGameText::progressFitsPuzzle(levelProgress, levels.getBoard(levelIndex))) {
                // The index counts from zero and the message from one: index 4 is reported as
                // level 5.
                failure = "level progress " + quoted(levelProgress) + " does not fit level " +
                          std::to_string(levelIndex + 1);
                return false;
            }
        }
    }

    const std::string board = saveData.savedCustomBoard.asString();
    const std::string customProgress = saveData.savedCustomGame.asString();
    if (board == customBoard_ && customProgress == customProgress_)
        return true;
    customBoard_ = board;
    customProgress_ = customProgress;
    ++savedStringsChecked_;
    const bool hasBoard = board != emptyValue;
    // This must come before boardWords below, which relies on a valid board.
    if (hasBoard && !SavedGameText::isValidCustomBoard(board)) {
        failure = "the saved custom board " + quoted(board) + " does not pass its check";
        return false;
    }
    // A board without progress is fine; progress without a board is not.
    if (customProgress == emptyValue)
        return true;
    if (!hasBoard) {
        failure = "custom progress " + quoted(customProgress) + " is saved without a custom board";
        return false;
    }
    if (!SavedGameText::progressFitsPuzzle(customProgress, boardWords(board))) {
        failure = "custom progress " + quoted(customProgress) + " does not fit the board " + quoted(board);
        return false;
    }
    return true;
}

bool InvariantChecker::checkTouchGate(double now, std::string& failure) {
    if (engine::Director::instance().eventDispatcher().touchesEnabled()) {
        gateClosedSince_ = -1.0;
        return true;
    }
    // Entered once per closure, since the start time stays set until touches are accepted again.
    if (gateClosedSince_ < 0.0) {
        gateClosedSince_ = now;
        ++gateClosures_;
    }
    // A request still waiting for the platform's answer may keep the gate closed as long as it takes.
    const auto* desktop = dynamic_cast<const DesktopBridgeBackend*>(Bridge::backend());
    // Waiting restarts the clock each frame. If the gate closes at 10 s and the last answer is
    // pending until 14 s, the closure is measured from 14 s. With another backend the cast gives
    // null and no waiting is excused.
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
    // A name seen for the first time starts from zero.
    ++framesPerScene_[name];
}

std::string InvariantChecker::summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "invariants checked: %lld frames, %.1f s of game time, %lld saved-string changes checked, "
                  "hints %d..%d, touch gate closed %lld times (longest %.2f s), %lld presses checked; "
                  "frames per scene:",
                  frames_, lastTime_ - std::max(firstTime_, 0.0), savedStringsChecked_, lowestHints_,
                  highestHints_, gateClosures_, longestGateClosure_, pressesChecked_);
    // Scene names vary in number and length, so they are added to the string rather than to the
    // fixed buffer.
    std::string text = line;
    for (const auto& [scene, frames] : framesPerScene_)
        text += " " + scene + " " + std::to_string(frames);
    return text;
}
