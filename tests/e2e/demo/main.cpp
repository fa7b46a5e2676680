#include "DemoApp.h"

#include "DesktopRunner.h"

int main(int argc, char** argv) {
    RunnerOptions options;
    int exitCode = 0;
    if (!DesktopRunner::parseArguments(argc, argv, options, exitCode))
        return exitCode;
    DemoApp app;
    return DesktopRunner(options).run(app);
}
