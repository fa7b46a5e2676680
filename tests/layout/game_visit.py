"""What the layout checks share: their options and one headless run of the game on a script.

    --game PATH/tilecrest --levels level_en.json --work DIR [--seed N]
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e", "level-play"))
import expand_scenario  # noqa: E402


def add_options(parser):
    """The game to run, its level file, the folder it runs in and the seed of its random numbers."""
    parser.add_argument("--game", required=True)
    parser.add_argument("--levels", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--seed", type=int, default=7)


def load_levels(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def play(game, lines, work, size, seed):
    """Plays the script `lines` in one headless run of `game` started at `size` in `work`, emptied first
    so that no saved game of an earlier run changes what it shows; stops the check with the game's output
    when the game fails."""
    if os.path.isdir(work):
        subprocess.run(["rm", "-rf", work], check=True)
    os.makedirs(work)
    script = os.path.join(work, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(work, "output.txt"), "w", encoding="utf-8") as output:
        completed = subprocess.run([game, "--headless", "--script", script, "--data-dir",
                                    os.path.join(work, "data"), "--seed", str(seed), "--size", size],
                                   cwd=work, stdout=output, stderr=subprocess.STDOUT, timeout=600)
    if completed.returncode != 0:
        with open(os.path.join(work, "output.txt"), encoding="utf-8") as f:
            sys.stdout.write(f.read())
        sys.exit("%s: the game exited with %d" % (size, completed.returncode))


def visit_all(game, levels_path, work, size, seed, large_text=False, shots=False):
    """Plays visit_all.txt at `size` in `work`, with the player's Large text on or off; returns the names
    of the layout dumps written there, each with a screenshot of the same name (.png) beside it when
    `shots`."""
    with open(os.path.join(HERE, "visit_all.txt"), encoding="utf-8") as f:
        runs = expand_scenario.expand(f.read().splitlines(), load_levels(levels_path), size)
    if len(runs) != 1:
        sys.exit("visit_all.txt must be one run")
    # Large text is set before the home scene is built, as a player's earlier choice would be.
    lines = ["set-store LARGE_TEXT 1"] if large_text else []
    for line in runs[0][0]:
        lines.append(line)
        if shots and line.startswith("layout "):
            lines.append("shot " + os.path.splitext(line.split(None, 1)[1])[0] + ".png")
    lines.append("quit")
    play(game, lines, work, size, seed)
    return [line.split(None, 1)[1] for line in lines if line.startswith("layout ")]
