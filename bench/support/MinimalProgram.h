#pragma once

#include <string>

// The anchor every frame, start-up and memory figure is set beside: bench/anchor/minimal_gl_program,
// the least a program must do to show the game's background (an offscreen SDL2 window with a GLES 2
// context, one full-screen textured quad with a one-texture shader, a clear and a swap a frame). It
// runs as a process of its own in the same benchmark run, on the same software GL settings.
class MinimalProgram {
public:
    // What one run of it measured.
    struct Run {
        bool ok = false;
        double firstFrameSeconds = 0.0;  // from spawning it until it reported its first frame
        double cpuSecondsPerFrame = 0.0; // the whole process's CPU over its frame loop, per frame
        double frameLoopSeconds = 0.0;   // wall time of its frame loop
        long peakRssKiB = 0;             // resident-set high-water mark of the whole run
    };

    // `frames` frames at `width` x `height` pixels showing `image` (a path); with `fps` above 0 it
    // paces itself as a game loop does, else it draws as fast as it can. With `changedPixels` above 0,
    // every frame after the first draws only three scissored rectangles of that many pixels together.
    static Run run(int width, int height, const std::string& image, int frames, int fps = 0,
                   int changedPixels = 0);

    // The background picture of the game's art class `artClass` ("HD", "HDR"), the one the game
    // fills its screens with.
    static std::string background(const std::string& artClass);
};
