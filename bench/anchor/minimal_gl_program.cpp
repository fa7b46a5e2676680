// The anchor the game's figures are measured against: the least a program must do to show the game's
// background. An SDL2 offscreen window with a GLES 2 context, one picture loaded into a texture, and
// per frame a clear, one full-screen textured quad with a one-texture shader, and a swap. With
// --changed-pixels P, every frame after the first clears and draws the quad only inside three
// rectangles of P pixels together under the scissor (a frame that redraws only what changed), and then
// swaps.
//
//   minimal_gl_program --size WxH --image FILE --frames N [--fps F] [--changed-pixels P]
//
// Prints "first frame" once the first frame is swapped, then after the last frame the process's CPU
// time per frame (every thread, the software rasteriser's included) as "cpu_us_per_frame=X" and the
// wall time of the frames as "wall_s=X". With --fps it paces itself as a game loop does.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

// Texture coordinates are derived from the corner positions: x from -1..1 becomes 0..1, and y is
// flipped, so the top edge (y = 1) gives 0.5 - 0.5 = 0. The picture's first row is uploaded first
// and sits at 0, so it shows upright.
const char* const kVertexShader = R"(
attribute vec2 a_position;
varying vec2 v_texCoord;
void main() {
    v_texCoord = vec2(a_position.x * 0.5 + 0.5, 0.5 - a_position.y * 0.5);
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// GLES 2 fragment shaders have no default precision for floats; without the precision line this
// one would not compile.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// User and system time of the whole process, all threads together. Only the difference between two
// calls is used.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Returns 0 on failure, which is never the name of a valid shader, so main can test for it.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled == GL_TRUE ? shader : 0;
}

// Returns the exit code 1, so main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "minimal_gl_program: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int width = 640;
    int height = 960;
    int frames = 1;
    int fps = 0;
    int changedPixels = 0;
    std::string image;
    // Flags come in pairs: a flag left without its value is a mistake, not something to ignore.
    if (argc % 2 == 0)
        return fail("usage: --size WxH --image FILE --frames N [--fps F]");
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            continue;
        if (flag == "--frames") {
            frames = std::atoi(argv[i + 1]);
            continue;
        }
        if (flag == "--fps") {
            fps = std::atoi(argv[i + 1]);
            continue;
        }
        if (flag == "--changed-pixels") {
            changedPixels = std::atoi(argv[i + 1]);
            continue;
        }
        if (flag == "--image") {
            image = argv[i + 1];
            continue;
        }
        return fail("usage: --size WxH --image FILE --frames N [--fps F] [--changed-pixels P]");
    }
    if (image.empty() || frames < 1 || width < 1 || height < 1 || changedPixels < 0 ||
        changedPixels > width * height)
        return fail("usage: --size WxH --image FILE --frames N [--fps F] [--changed-pixels P]");
    // Three rectangles a quarter of the frame wide, at the top, the middle and the bottom.
    const int rectWidth = std::max(1, width / 4);
    const int rectHeight =
        std::min(height / 3, std::max(1, static_cast<int>(std::lround(changedPixels / (3.0 * rectWidth)))));

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return fail(std::string("SDL: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        return fail(std::string("window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return fail(std::string("GL context: ") + SDL_GetError());

    SDL_Surface* loaded = IMG_Load(image.c_str());
    if (!loaded)
        return fail(std::string("image: ") + IMG_GetError());
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!pixels)
        return fail(std::string("image: ") + SDL_GetError());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->w, pixels->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->pixels);
    SDL_FreeSurface(pixels);

    const GLuint vertexShader = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertexShader == 0 || fragmentShader == 0)
        return fail("the shader does not compile");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    static const GLfloat kCorners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glViewport(0, 0, width, height);

    const double cpuStart = processCpuSeconds();
    const Uint64 wallStart = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; frame < frames; ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        if (changedPixels > 0 && frame > 0) {
            glEnable(GL_SCISSOR_TEST);
            for (int part = 0; part < 3; ++part) {
                glScissor(width / 3, part * (height - rectHeight) / 2, rectWidth, rectHeight);
                glClear(GL_COLOR_BUFFER_BIT);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
            glDisable(GL_SCISSOR_TEST);
        } else {
            glClear(GL_COLOR_BUFFER_BIT);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        glFinish();
        if (frame == 0) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        if (fps > 0) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            const double rest = 1.0 / fps - spent;
            if (rest > 0.0)
                SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
    }
    const double cpu = processCpuSeconds() - cpuStart;
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - wallStart) / ticksPerSecond;
    std::printf("cpu_us_per_frame=%.1f\nwall_s=%.3f\n", cpu * 1e6 / frames, wall);

    glDeleteBuffers(1, &buffer);
    glDeleteProgram(program);
    glDeleteTextures(1, &texture);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
