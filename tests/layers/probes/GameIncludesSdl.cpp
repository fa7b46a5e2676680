// Must not compile: the game draws and listens through the engine, never through SDL.
#include <SDL.h>
