#pragma once

class DesktopRunner;

// Installs the desktop's platform bridge (DesktopBridgeBackend) behind Bridge. With `fakePlatform`
// (the --fake-platform flag) requests are answered as a working platform would; otherwise as one
// without Facebook, leaderboard or store, and `runner` tells the player so in a short notice. The store
// page and the support address open in the user's browser and mail program, through `runner`.
void installDesktopBridge(bool fakePlatform, DesktopRunner& runner);
