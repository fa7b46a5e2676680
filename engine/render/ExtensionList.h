#pragma once

namespace engine {

// Whether the space-separated extension list `list` (as EGL, GLX and GL report them; null for none)
// names `extension`: whole names only, so one that another's name begins with is not taken for it.
bool extensionListHas(const char* list, const char* extension);

} // namespace engine
