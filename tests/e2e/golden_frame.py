"""The home screen at 640 x 960, seed 1, held against the committed picture golden/home_640x960.png.

Compared block by block as the browser test compares its frames with the desktop's: a block is off when
its mean colour differs by more than BLOCK_TOLERANCE in a channel, and the frame fails when more than
MAX_OFF_BLOCKS of its blocks are. Glyph edges a pixel aside stay inside that; a colour with its red and
blue swapped, a missing picture or a widget moved do not.

    golden_frame.py --game TILECREST --work FOLDER [--update]

--update writes the frame as the new golden picture instead of comparing.
"""

import argparse
import os
import shutil
import subprocess
import sys

from PIL import Image

BLOCK = 24  # frame pixels
BLOCK_TOLERANCE = 40.0  # of 255
MAX_OFF_BLOCKS = 0.01  # of all blocks
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "home_640x960.png")
# The splash hands over at 1.5 s; the home scene's entry animations are over 2.5 s later.
SCRIPT = ["wait 4.5", "shot {shot}", "quit"]


def block_means(image):
    """The mean colour of each BLOCK x BLOCK block, the ones cut by the edge left out."""
    columns, rows = image.width // BLOCK, image.height // BLOCK
    return image.convert("RGB").crop((0, 0, columns * BLOCK, rows * BLOCK)).reduce(BLOCK)


def off_fraction(frame, golden):
    a, b = block_means(frame), block_means(golden)
    if a.size != b.size:
        return None
    pairs = zip(a.getdata(), b.getdata())
    off = sum(1 for p, q in pairs if max(abs(x - y) for x, y in zip(p, q)) > BLOCK_TOLERANCE)
    return off / (a.width * a.height)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--update", action="store_true")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(os.path.join(args.work, "data"))
    shot = os.path.join(args.work, "home.png")
    script = os.path.join(args.work, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(line.format(shot=shot) for line in SCRIPT) + "\n")
    result = subprocess.run([args.game, "--headless", "--size", "640x960", "--seed", "1", "--data-dir",
                             os.path.join(args.work, "data"), "--script", script],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0 or not os.path.exists(shot):
        print("the game failed: " + (result.stdout + result.stderr)[-2000:])
        return 1
    if args.update:
        shutil.copyfile(shot, GOLDEN)
        print("wrote " + GOLDEN)
        return 0
    off = off_fraction(Image.open(shot), Image.open(GOLDEN))
    if off is None:
        print("the frame is not the golden picture's size")
        return 1
    print("%.2f%% of the blocks are off (%.0f%% allowed): %s" % (100 * off, 100 * MAX_OFF_BLOCKS, shot))
    return 0 if off <= MAX_OFF_BLOCKS else 1


if __name__ == "__main__":
    sys.exit(main())
