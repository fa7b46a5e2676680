/*
 * Compiles and links small GLES2 programs from one shared vertex shader and a fragment shader
 * painting a single colour, then checks what the driver keeps, reports and paints. Sources go
 * either through build, which gives a program or null at once, or through start and a later
 * finish, which separates sending from asking. Failures come back in an error string that names
 * the stage. Programs that link are drawn over a small viewport and judged by one pixel read back.
 * Every test needs the shared offscreen context ready first and ends by checking that no GL error
 * is pending.
 */
#include "OffscreenGl.h"

#include "engine/render/FramePixels.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color4B;
using engine::ShaderProgram;

// Positions pass through untransformed, so corners at -1 and 1 reach the edges of whatever
// viewport is set.
const char* const kVertexSource = "attribute vec2 a_position;\n"
                                  "void main() { gl_Position = vec4(a_position, 0.0, 1.0); }\n";

// The argument is pasted in as a GLSL expression. One that is not a vec4, such as "vec3(1.0)",
// therefore gives a source that cannot compile, which the refusal tests rely on.
std::string fragmentSourceOf(const char* colour) {
    return std::string("precision mediump float;\n"
                       "void main() { gl_FragColor = ") +
           colour + "; }\n";
}

int attachedShaders(const ShaderProgram& program) {
    // A failed query writes nothing, so starting at -1 keeps it from passing for a count of zero.
    GLint count = -1;
    glGetProgramiv(program.id(), GL_ATTACHED_SHADERS, &count);
    return count;
}

// The colour `program` paints over a 4 x 4 frame, unblended.
Color4B drawnBy(const ShaderProgram& program) {
    glViewport(0, 0, 4, 4);
    // Scissor, stencil and blend state outlives the draw that set it; left on, it could cut or mix
    // the colour being measured.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    program.use();
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    // With no buffer bound, the pointer below is read as client memory; with one bound, it would
    // be taken as an offset into that buffer. The array has to live until the draw call.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return engine::FramePixels::read(4, 4).at(1, 1);
}

// A build leaves no shader object behind: each program draws from what it linked, also after later
// builds, and with the driver's compiler let go between them (as the draw batch does).
TEST(ShaderProgram, ProgramsBuiltOneAfterAnotherKeepNoShaderObjectsAndEachDraws) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    std::string error;
    const auto red = ShaderProgram::build(kVertexSource, fragmentSourceOf("vec4(1.0, 0.0, 0.0, 1.0)"),
                                          {"a_position"}, error);
    ASSERT_NE(red, nullptr) << error;
    // Lets the compiler go between two builds, so the second has to work after its resources were
    // released.
    glReleaseShaderCompiler();
    const auto blue = ShaderProgram::build(kVertexSource, fragmentSourceOf("vec4(0.0, 0.0, 1.0, 1.0)"),
                                           {"a_position"}, error);
    ASSERT_NE(blue, nullptr) << error;

    EXPECT_EQ(attachedShaders(*red), 0);
    EXPECT_EQ(attachedShaders(*blue), 0);
    // The later program draws first, so red has to draw correctly after another program was both
    // built and used.
    EXPECT_TRUE(tilecrest_test::near(drawnBy(*blue), {0, 0, 255, 255}));
    EXPECT_TRUE(tilecrest_test::near(drawnBy(*red), {255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Programs sent to the driver together are asked after, each once; one never asked after goes
// without leaving anything behind, and sources that do not build are told at the asking.
TEST(ShaderProgram, StartedProgramsAreAskedAfterOnceAndThenDraw) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    const auto green =
        ShaderProgram::start(kVertexSource, fragmentSourceOf("vec4(0.0, 1.0, 0.0, 1.0)"), {"a_position"});
    const auto refused = ShaderProgram::start(kVertexSource, fragmentSourceOf("vec3(1.0)"), {"a_position"});
    auto neverAsked = ShaderProgram::start(kVertexSource, fragmentSourceOf("vec4(1.0)"), {"a_position"});
    EXPECT_FALSE(green->finished());

    std::string error;
    EXPECT_TRUE(green->finish(error)) << error;
    EXPECT_TRUE(green->finished());
    EXPECT_TRUE(green->finish(error)) << "asked once, answered the same again";
    EXPECT_EQ(attachedShaders(*green), 0);
    EXPECT_TRUE(tilecrest_test::near(drawnBy(*green), {0, 255, 0, 255}));

    EXPECT_FALSE(refused->finish(error));
    // Searching backwards from position 0 can match only at the very start, so 0 means the message
    // begins with this prefix.
    EXPECT_EQ(error.rfind("fragment shader: ", 0), 0u) << error;
    EXPECT_FALSE(refused->finish(error));

    // The id is read before the object goes. GL puts off deleting a program that is current, but
    // this one is never drawn with, so its name stops being a program at once.
    const unsigned neverAskedId = neverAsked->id();
    neverAsked.reset();
    EXPECT_EQ(glIsProgram(neverAskedId), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ShaderProgram, RefusedSourcesComeBackWithTheDriversMessage) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    struct Case {
        const char* what;
        std::string fragmentSource;
        const char* errorStart;
    };
    const Case cases[] = {
        {"a fragment shader that does not compile", fragmentSourceOf("vec4(1.0, 0.0, 0.0)"),
         "fragment shader: "},
        // Both shaders compile: the linker refuses them.
        {"a varying the vertex shader never declares",
         "precision mediump float;\nvarying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n",
         "link: "},
    };
    for (const Case& refused : cases) {
        std::string error;
        EXPECT_EQ(ShaderProgram::build(kVertexSource, refused.fragmentSource, {"a_position"}, error), nullptr)
            << refused.what;
        EXPECT_EQ(error.rfind(refused.errorStart, 0), 0u) << refused.what << ": " << error;
        // Longer than the bare prefix: some text from the driver has to follow the stage name.
        EXPECT_GT(error.size(), std::string(refused.errorStart).size()) << refused.what;
    }
    std::string error;
    EXPECT_NE(ShaderProgram::build(kVertexSource, fragmentSourceOf("vec4(1.0)"), {"a_position"}, error),
              nullptr)
        << "a program builds after refused ones: " << error;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
