/*
 * Drains GL's pending error flags into the log and keeps a count of them for the whole process.
 * The debug variant runs the same check before it asserts, so the log already names the error when
 * the program stops.
 */
#include "engine/render/GlError.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

#include <cassert>
#include <string>

namespace engine {

namespace {

int errorsSeen = 0;

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

} // namespace

bool GlError::check(const char* where) {
    bool clean = true;
    // A context can hold several error flags; a lost context keeps answering, so bound the loop.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        // glGetError clears the flag it returns, so each turn reads the next one. After 16 errors
        // in a row the loop gives up and the result is still false.
        clean = false;
        ++errorsSeen;
        Log::error(std::string("GL error ") + errorName(error) + " at " + where);
    }
    return clean;
}

void GlError::debugCheck([[maybe_unused]] const char* where) {
#ifndef NDEBUG
    const bool clean = check(where);
    assert(clean && "GL error, see the log");
#endif
}

int GlError::errorCount() {
    return errorsSeen;
}

} // namespace engine
