/*
 * Finds a whole name in an extension list by checking the characters on both sides of each
 * substring match.
 */
#include "engine/render/ExtensionList.h"

#include <cstring>

namespace engine {

bool extensionListHas(const char* list, const char* extension) {
    if (!list)
        return false;
    const std::size_t length = std::strlen(extension);
    // Goes on after a partial match, since the exact name may follow a longer one.
    for (const char* at = std::strstr(list, extension); at; at = std::strstr(at + 1, extension)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

} // namespace engine
