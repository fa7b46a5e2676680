#!/usr/bin/python3
"""Plays tools/renderer_shots.txt headless on two builds of the game and compares their screenshots
pixel for pixel: the check that a renderer change draws what it drew before.

With --window the games play in a window on an X display instead, drawing and presenting every frame
as a player's window does (only what changed, where the window's GL keeps its last frame); without
DISPLAY an Xvfb display is started for the run.

For each shot prints the number of pixels that differ and the largest difference of a colour channel;
exits 1 when any shot differs or is missing.

Usage: compare_shots.py [--window] BEFORE_BINARY AFTER_BINARY OUT_FOLDER [WxH]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENARIO = os.path.join(ROOT, "tools", "renderer_shots.txt")
EXPANDER = os.path.join(ROOT, "tests", "e2e", "level-play", "expand_scenario.py")
LEVELS = os.path.join(ROOT, "assets", "json", "level_en.json")


def start_xvfb(size):
    """Starts Xvfb on a free display with a screen larger than a window of `size`; returns the
    process and the display's name."""
    width, height = (int(n) for n in size.split("x"))
    with tempfile.TemporaryFile() as display:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display.fileno()), "-screen", "0",
                                 "%dx%dx24" % (width + 64, height + 64), "-nolisten", "tcp"],
                                pass_fds=(display.fileno(),), stderr=subprocess.DEVNULL)
        # Xvfb writes the display's number once it takes connections.
        for _ in range(100):
            display.seek(0)
            number = display.read().decode().strip()
            if number or xvfb.poll() is not None:
                break
            time.sleep(0.1)
    if not number:
        xvfb.kill()
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def play(binary, out, size, window):
    """Runs the scenario on `binary` with its shots in `out`; returns the shot names."""
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    with open(SCENARIO, encoding="utf-8") as f:
        scenario = f.read().replace("{out}", out)
    scenario_path = os.path.join(out, "scenario.txt")
    with open(scenario_path, "w", encoding="utf-8") as f:
        f.write(scenario)
    script = os.path.join(out, "script")
    subprocess.run([sys.executable, EXPANDER, scenario_path, LEVELS, script, size], check=True,
                   stdout=subprocess.DEVNULL)
    data = os.path.join(out, "data")
    # Each build reads its own tree's content, so a change of the art is compared too.
    subprocess.run([binary] + ([] if window else ["--headless"]) +
                   ["--size", size, "--seed", "1", "--data-dir", data, "--script", script + ".1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return sorted(name for name in os.listdir(out) if name.endswith(".png"))


def main():
    arguments = sys.argv[1:]
    window = arguments[:1] == ["--window"]
    if window:
        arguments = arguments[1:]
    if len(arguments) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    before_binary, after_binary, out = arguments[0], arguments[1], os.path.abspath(arguments[2])
    size = arguments[3] if len(arguments) == 4 else "640x960"
    xvfb = None
    if window and not os.environ.get("DISPLAY"):
        xvfb, os.environ["DISPLAY"] = start_xvfb(size)
    try:
        before = play(before_binary, os.path.join(out, "before"), size, window)
        after = play(after_binary, os.path.join(out, "after"), size, window)
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()
    same = before == after and before
    for name in sorted(set(before) | set(after)):
        if name not in before or name not in after:
            print("%s: only in %s" % (name, "after" if name not in before else "before"))
            continue
        first = Image.open(os.path.join(out, "before", name)).convert("RGBA")
        second = Image.open(os.path.join(out, "after", name)).convert("RGBA")
        if first.size != second.size:
            print("%s: sizes differ, %s and %s" % (name, first.size, second.size))
            same = False
            continue
        difference = ImageChops.difference(first, second)
        differing = sum(1 for pixel in difference.getdata() if any(pixel))
        largest = max(high for _, high in difference.getextrema())
        print("%s: %d of %d pixels differ, largest channel difference %d" % (
            name, differing, first.size[0] * first.size[1], largest))
        same = same and differing == 0
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
