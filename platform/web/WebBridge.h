#pragma once

// Installs the browser's platform bridge: no Facebook, leaderboard or store, answered as the desktop
// answers without them and told to the player in the page's notice band; the store page and the
// support address open in a new tab; vibration and announcements go to the page.
void installWebBridge();
