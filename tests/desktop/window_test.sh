#!/bin/sh
# The game's window on a real X server (Xvfb) under a window manager (openbox), driven by keys as a
# player would press them: the icon and title the window manager shows, F11 and Alt+Enter switching
# desktop fullscreen, Ctrl+Q quitting with the game saved, and the window's place and fullscreen state
# brought back at the next start, unless that place is on no screen any more, and the click that brings
# the window back into focus taken as the player's click.
#
#     window_test.sh GAME WORK_DIR
set -eu

GAME=$1
WORK=$2
DATA="$WORK/data"
rm -rf "$WORK"
mkdir -p "$DATA"

XVFB_PID=
WM_PID=
GAME_PID=
OTHER_PID=
cleanup() {
    for pid in $GAME_PID $OTHER_PID $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$WORK/game.log" ] && cat "$WORK/game.log"
    for log in openbox xvfb; do
        [ -s "$WORK/$log.log" ] && { echo "--- $log.log"; tail -20 "$WORK/$log.log"; }
    done
    exit 1
}

# Waits up to 20 s for the command in "$@" to succeed.
wait_for() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || return 1
        sleep 0.1
    done
}

# Presses the keys $1 in the game's window until the command in the rest succeeds, three times at
# most: a press made while the window manager is still changing the window over may go to no window
# (slow sanitizer builds see it), but a key the game ignores fails all three.
press_until() {
    keys=$1
    shift
    for attempt in 1 2 3; do
        xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
        xdotool key "$keys"
        tries=0
        while [ "$tries" -lt 60 ]; do
            "$@" >/dev/null 2>&1 && return 0
            tries=$((tries + 1))
            sleep 0.1
        done
    done
    return 1
}

# Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
wait_for test -s "$WORK/display" || fail "Xvfb did not start"
DISPLAY=:$(cat "$WORK/display")
export DISPLAY
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
# On a busy machine openbox has been seen to give up before taking the screen; it gets three tries.
for attempt in 1 2 3; do
    openbox >>"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for wm_ready && break
    kill "$WM_PID" 2>/dev/null || true
    [ "$attempt" -lt 3 ] || fail "openbox did not take the screen"
done

start_game() {
    SDL_AUDIODRIVER=dummy "$GAME" --data-dir "$DATA" >>"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    window_found() { xdotool search --name '^Tilecrest$' >"$WORK/window"; }
    wait_for window_found || fail "no window titled Tilecrest"
    WINDOW=$(head -n 1 "$WORK/window")
    xdotool windowactivate --sync "$WINDOW"
}
is_fullscreen() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
is_windowed() { ! is_fullscreen; }
quit_game() {
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
    xdotool key ctrl+q
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    [ "$status" -eq 0 ] || fail "Ctrl+Q ended the game with status $status"
}

# First start: an icon the window manager can show, the title, keys that switch fullscreen.
start_game
# The icon is set once the window is up, which may be after it first shows.
has_icon() { xprop -id "$WINDOW" _NET_WM_ICON | grep -q "Icon (128 x 128)"; }
wait_for has_icon || fail "no 128 x 128 _NET_WM_ICON"
xprop -id "$WINDOW" _NET_WM_NAME | grep -q '"Tilecrest"' || fail "the window is not titled Tilecrest"
is_windowed || fail "the first start is fullscreen"
press_until F11 is_fullscreen || fail "F11 did not make the window fullscreen"
press_until F11 is_windowed || fail "F11 did not leave fullscreen"
xdotool windowmove --sync "$WINDOW" 200 100
press_until alt+Return is_fullscreen || fail "Alt+Enter did not make the window fullscreen"
quit_game
[ -f "$DATA/settings.store" ] || fail "Ctrl+Q did not leave the game saved"
grep -qx "fullscreen=true" "$DATA/window.placement" || fail "the fullscreen state was not remembered"
# The place of the window's frame, as the window manager moved it, with the size it had before.
grep -qx "x=200" "$DATA/window.placement" && grep -qx "y=100" "$DATA/window.placement" ||
    fail "the window's place before fullscreen was not remembered: $(cat "$DATA/window.placement")"
placement=$(cat "$DATA/window.placement")

# Second start: fullscreen again; leaving it returns to the place the window had.
start_game
wait_for is_fullscreen || fail "the remembered fullscreen state was not restored"
press_until F11 is_windowed || fail "F11 did not leave the restored fullscreen"
sleep 0.5
quit_game
grep -qx "fullscreen=false" "$DATA/window.placement" || fail "leaving fullscreen was not remembered"
[ "$(grep -v fullscreen "$DATA/window.placement")" = "$(echo "$placement" | grep -v fullscreen)" ] ||
    fail "the window moved between runs: $placement / $(cat "$DATA/window.placement")"

# A place on a screen that is gone: the window opens on this one instead.
printf 'window-placement 1\nx=5000\ny=4000\nwidth=500\nheight=700\nfullscreen=false\n' >"$DATA/window.placement"
start_game
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$X" -lt 1920 ] && [ "$Y" -lt 1200 ] || fail "the window opened off the screen at $X,$Y"
grep -q "last place is on no screen now" "$WORK/game.log" || fail "no log line for the lost place"
quit_game

# Another program's window takes the focus; one click on PLAY LEVEL both focuses the game and starts
# level 1, which saves the new level's progress as it is dealt.
rm -f "$DATA/window.placement" "$DATA/settings.store"
start_game
xmessage -geometry +1400+50 "another program" >>"$WORK/other.log" 2>&1 &
OTHER_PID=$!
other_found() { xdotool search --name '^xmessage$' >"$WORK/other-window"; }
wait_for other_found || fail "no other window to take the focus"
xdotool windowactivate --sync "$(head -n 1 "$WORK/other-window")"
sleep 3 # the home scene's buttons have grown in
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
# PLAY LEVEL's centre, at (320, 321.5) of the 640 x 960 scene fitted into the window.
CLICK=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 640 < h / 960 ? w / 640 : h / 960
    printf "%d %d", w / 2, (h + 960 * s) / 2 - 321.5 * s }')
# shellcheck disable=SC2086
xdotool mousemove --window "$WINDOW" $CLICK click 1
level_dealt() { grep -q "^SAVED_LEVEL_GAME=[012]" "$DATA/settings.store"; }
sleep 1.5
quit_game
level_dealt || fail "the click that focused the window did not press PLAY LEVEL"
echo "icon, title, F11, Alt+Enter, Ctrl+Q, the remembered window and the focusing click all work"
