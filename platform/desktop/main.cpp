#include "DesktopBridge.h"
#include "DesktopRunner.h"
#include "TilecrestApp.h"

int main(int argc, char** argv) {
    RunnerOptions options;
    int exitCode = 0;
    if (!DesktopRunner::parseArguments(argc, argv, options, exitCode))
        return exitCode;
    installDesktopBridge(options.fakePlatform);
    TilecrestApp app;
    return DesktopRunner(options).run(app);
}
