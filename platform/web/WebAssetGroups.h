#pragma once

// Installs the page's way of bringing a group of content files (another art class) into its file
// system: the content loader fetches them, once, and the service worker keeps them as it keeps the
// rest.
void installWebAssetGroups();
