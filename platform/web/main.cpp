#include "WebAssetGroups.h"
#include "WebBridge.h"
#include "WebPage.h"
#include "WebRunner.h"

#include "app/TilecrestApp.h"
#include "state/Preferences.h"

int main() {
    installWebBridge();
    installWebAssetGroups();
    Preferences::setPlatformPrefersReducedMotion(js_prefers_reduced_motion() != 0);
    // Lives as long as the page: the frame loop goes on after main returns.
    static TilecrestApp app;
    return WebRunner::instance().start(app) ? 0 : 1;
}
