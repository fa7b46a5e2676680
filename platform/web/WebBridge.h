#pragma once

// Installs the browser's platform bridge: no Facebook, leaderboard or store, answered as the desktop
// answers without them; the store page and the support address open in a new tab.
void installWebBridge();
