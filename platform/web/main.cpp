#include "WebBridge.h"
#include "WebRunner.h"

#include "state/TilecrestApp.h"

int main() {
    installWebBridge();
    // Lives as long as the page: the frame loop goes on after main returns.
    static TilecrestApp app;
    return WebRunner::instance().start(app) ? 0 : 1;
}
