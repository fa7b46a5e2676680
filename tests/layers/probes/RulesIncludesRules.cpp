// Must compile: the rules see their own headers.
#include "rules/PuzzleProgress.h"
#include "rules/SavedGameText.h"
