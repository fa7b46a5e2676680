// Must not compile: the repository root is no include root, so no layer reaches another by path.
#include "Classes/state/SaveData.h"
