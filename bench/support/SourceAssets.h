#pragma once

// Points the engine's asset files at the source tree's assets/ folder: the benchmarks run from the
// build tree, where no application has chosen an asset root for them.
void useSourceAssets();
