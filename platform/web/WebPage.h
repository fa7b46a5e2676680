#pragma once

// The page's half of the web platform layer (tilecrest_library.js): small functions, called from C++.
extern "C" {
// Sound effects through Web Audio. Paths are in the page's file system.
void js_audio_preload(const char* path);
int js_audio_play(const char* path, int loop, float pitch, float pan, float gain);
void js_audio_set_volume(float volume);

// Opens `url` in a new tab, detached from this page; says so on the page when it cannot.
void js_open_link(const char* url);
// Offers the text to the browser's share sheet (Web Share API) and answers 1; where there is none,
// copies it to the clipboard and answers 0.
int js_share_text(const char* text);

// The canvas's top-left corner on the page, in CSS pixels (the page keeps it out of a notch's way).
double js_canvas_left();
double js_canvas_top();

// Listens for the back key (Escape, the browser's back gesture) and for the first gesture that lets
// sound start.
void js_page_install();
// Back presses (Escape, the browser's back gesture) since the last call.
int js_take_back_presses();

// Reads the saved-games folder from the browser's storage (once this tab may play) and then calls
// tilecrest_saved_games_read(1), or (0) when the browser would not give it.
void js_read_saved_games();
// Copies the saved-games folder to the browser's storage (queued behind a copy under way; a copy that
// fails is told in the page's band and tried again at the next write and once a minute).
void js_store_sync();

// Puts the rest of the content the start needs (all but the fonts, which are in place before the game
// starts) into the file system as it arrives, then calls tilecrest_start_content_arrived(). When a file
// cannot be fetched, the page says so in place of the game.
void js_read_start_content();
// The store is open and the app's launch finished (the browser tests wait for it).
void js_launch_finished();
// A frame is on screen. The page drops its loading notice at the first (and notes the time, which
// the browser tests report).
void js_frame_drawn();
// Shows `message` on the page in place of the game (start-up failures).
void js_show_failure(const char* message);
// Shows `message` over the bottom of the game for a few seconds (a save that failed, a service or a
// link the browser lacks).
void js_show_notice(const char* message);

// A short vibration, where the browser offers the Vibration API.
void js_vibrate(int milliseconds);
// Puts `text` in the page's polite live region, for screen readers.
void js_announce(const char* text);
// Whether the player's system asks for reduced motion (prefers-reduced-motion).
int js_prefers_reduced_motion();
// Fetches the content files of `group` (e.g. "art-HD") into the page's file system through the content
// loader, then calls tilecrest_asset_group_arrived(request, 1), or (request, 0) when they cannot be
// fetched.
void js_fetch_asset_group(const char* group, int request);
// The controls of the screen on top, as JSON (see WebControls), for the page's hidden buttons.
void js_set_controls(const char* json);
}
