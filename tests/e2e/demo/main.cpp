#include "DemoApp.h"

#include "DesktopRunner.h"

int main(int argc, char** argv) {
    RunnerOptions options;
    int exitCode = 0;
    if (!DesktopRunner::parseArguments(argc, argv, options, exitCode))
        return exitCode;
    DemoApp app;
    // The demo borrows the game's fonts and art from the source tree.
    const ApplicationFolders folders{"runner-demo", "RUNNER_DEMO_DATA_DIR", "RUNNER_DEMO_ASSETS",
                                     TILECREST_SOURCE_ASSETS};
    return DesktopRunner(options, folders).run(app);
}
