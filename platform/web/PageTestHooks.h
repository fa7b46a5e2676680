#pragma once

// The test hooks of the page the browser tests drive (test_hooks.js); the page players get has none, so
// no address can change how it plays.
extern "C" {
// The page address's `seed` parameter (a whole number, as the desktop's --seed), or -1 without one.
double js_page_seed();
// Whether the page address asks for the scripted clock (`clock=script`).
int js_page_scripted_clock();
// Under the scripted clock: the part of `seconds` that the test has granted the game (the rest waits).
float js_take_clock_allowance(float seconds);
}
