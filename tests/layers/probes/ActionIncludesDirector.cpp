// Must not compile: actions run below the director.
#include "engine/director/Director.h"
