/*
 * Starts the desktop game: reads the options, sets the day if one was given, builds the app and
 * its runner, connects the hooks and runs until the game ends. The hooks are installed before
 * run(), and its result becomes the exit status.
 */
#include "DesktopBridge.h"
#include "DesktopRunner.h"
#include "InvariantChecker.h"
#include "app/TilecrestApp.h"
#include "rules/CalendarDate.h"
#include "scenes/GameScene.h"
#include "state/PressWitness.h"
#include "state/Today.h"

#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    RunnerOptions options;
    int exitCode = 0;
    // False means the process ends here, with the status the parser left in exitCode.
    if (!DesktopRunner::parseArguments(argc, argv, options, exitCode))
        return exitCode;
    if (!options.date.empty()) {
        const std::optional<CalendarDate> day = CalendarDate::parse(options.date);
        if (!day) {
            std::cerr << "tilecrest: --date needs a day written YYYY-MM-DD, not \"" << options.date << "\"\n";
            return 2;
        }
        Today::set(day);
    }
    TilecrestApp app;
    const ApplicationFolders folders{"tilecrest", "TILECREST_DATA_DIR", "TILECREST_ASSETS",
                                     TILECREST_SOURCE_ASSETS};
    DesktopRunner runner(options, folders);
    installDesktopBridge(options.fakePlatform, runner);
    runner.setBoardDescription([] {
        const GameScene* scene = GameScene::onStage();
        return scene ? scene->boardText() : std::string();
    });
    runner.setVerdictSource([] { return GameScene::lastVerdict(); });
    // The hooks below hold a reference to this checker, so it must live until run() has returned.
    InvariantChecker checker;
    if (options.checkInvariants) {
        runner.setFrameCheck([&checker](std::string& failure) { return checker.checkFrame(failure); });
        PressWitness::setListener([&checker](const engine::Node& widget) { checker.checkPress(widget); });
    }
    exitCode = runner.run(app);
    // The summary is only printed; the exit status stays what run() returned.
    if (options.checkInvariants)
        std::cout << checker.summary() << std::endl;
    return exitCode;
}
