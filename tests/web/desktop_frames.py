"""The desktop runner's frames for a browser scenario, and how far the browser's screenshots are from them.

The same game draws the same pixels in both builds, at the same moment of the game (the page runs on
the scripted clock, seeded as the desktop is), but text is rasterised by different libraries (FreeType
on the desktop, stb_truetype in the browser). So two frames are compared block by block: a block is
off when its mean colour differs by more than BLOCK_TOLERANCE in a channel, which glyph edges a pixel
aside do not reach, while a missing sprite, a wrong colour, art from the wrong resolution class or a
layout placed for another frame size do.
"""

import os
import shutil
import subprocess

import numpy
from PIL import Image

BLOCK = 24  # frame pixels
BLOCK_TOLERANCE = 40.0  # of 255
MAX_OFF_BLOCKS = 0.01  # of all blocks
SEED = 7


def desktop_script(lines, shots):
    """The desktop's script for one run of a browser scenario: screenshots go to `shots`, the
    browser's own commands become what the desktop does at that moment."""
    script = []
    shot_at_lift = None
    for line in lines:
        command, _, rest = line.partition(" ")
        if command == "shot":
            script.append("shot " + os.path.join(shots, rest))
        elif command == "shot-mid-trace":
            shot_at_lift = rest
        elif command == "up" and shot_at_lift:
            # The browser waits as long with the finger down on the last tile before its screenshot.
            script += ["wait 0.3", "shot " + os.path.join(shots, shot_at_lift), line]
            shot_at_lift = None
        elif command in ("offline", "resize-page", "expect-art"):
            continue  # the desktop has no network to lose, nor a page to resize
        else:
            script.append(line)
    return script + ["quit"]


def play(runner, runs, size, work):
    """Plays the expanded scenario's runs with the desktop runner at frame size `size` on a fresh data
    folder; returns the folder of its screenshots. Raises RuntimeError when a run fails."""
    shutil.rmtree(work, ignore_errors=True)
    shots = os.path.join(work, "shots")
    data = os.path.join(work, "data")
    os.makedirs(data)
    for index, (lines, _) in enumerate(runs, 1):
        script = os.path.join(work, "script.%d" % index)
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(desktop_script(lines, shots)) + "\n")
        result = subprocess.run([runner, "--headless", "--script", script, "--data-dir", data, "--seed", str(SEED),
                                 "--size", size], capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            raise RuntimeError("the desktop runner failed run %d: %s" % (index, (result.stdout + result.stderr)[-2000:]))
    return shots


def block_means(path):
    pixels = numpy.asarray(Image.open(path).convert("RGB"), dtype=numpy.float32)
    rows, columns = pixels.shape[0] // BLOCK, pixels.shape[1] // BLOCK
    pixels = pixels[:rows * BLOCK, :columns * BLOCK]
    return pixels.reshape(rows, BLOCK, columns, BLOCK, 3).mean(axis=(1, 3))


def off_blocks(browser_png, desktop_png):
    """The fraction of blocks whose mean colours differ beyond the tolerance; None when the two frames
    are not the same size."""
    browser = block_means(browser_png)
    desktop = block_means(desktop_png)
    if browser.shape != desktop.shape:
        return None
    return float((numpy.abs(browser - desktop).max(axis=2) > BLOCK_TOLERANCE).mean())
