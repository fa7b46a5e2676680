#!/usr/bin/env python3
"""End-to-end checks of custom boards, the store, the settings panel and the resume panel.

Each case drives the real game with the headless runner (`tilecrest --headless --script`) from a fresh
data folder and a fixed seed, then looks at what the runner printed (stored values, analytics events in
the log) and at the stored values of a second run where a restart matters.

    custom_store_e2e.py --game PATH/tilecrest --work DIR CASE

Layout numbers are design points of a 640 x 960 frame, where the visible area is the design area.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

SEED = 7

# Home scene.
HOME_READY = 3.5  # splash 1.5 s, slide 0.2 s, icons and buttons popped in
CUSTOM_BOARD_BUTTON = (320, 198)
STORE_ICON = (65, 65)
SETTINGS_ICON = (575, 65)

# Custom board setup scene.
START_BUTTON = (320, 140)
SIZE_TOGGLES = {4: (180, 680), 5: (320, 680), 6: (460, 680)}
EASY_TOGGLE = (250, 460)
HARD_TOGGLE = (390, 460)
SETUP_BACK_ICON = (50, 905)

# Store (panel 500 x 600 centred: lower-left corner at (70, 180)).
PACKS = {25: (180, 640), 50: (320, 640), 100: (460, 640), 200: (250, 510), 500: (390, 510)}
INVITE_BUTTON = (320, 360)
SHARE_BUTTON = (320, 250)
STORE_CLOSE = (564, 774)

# Resume panel (panel 500 x 550 centred: lower-left corner at (70, 205)).
RESUME_BUTTON = (320, 505)
END_BUTTON = (320, 395)
MORE_HINTS_BUTTON = (320, 285)
RESUME_CLOSE = (564, 749)

# Settings panel (480 wide, from x = 160 once open).
SOUND_TOGGLE = (525, 794)
LEFT_QUARTER = (80, 500)
LEADERBOARD_BUTTON = (400, 290)
RATE_US_BUTTON = (400, 400)
CONNECT_BUTTON = (400, 180)

# Puzzle-solved panel: its wide button stands just above the found words' panel (200 high).
CONTINUE_BUTTON = (320, 255)

PANEL_OPEN = 0.6


class CaseFailed(Exception):
    pass


def tile_centre(columns, x, y):
    """Centre of tile (x, y) of a custom board in the game scene."""
    cell = 600 // columns
    margin = (600 - cell * columns) // 2
    return (20 + margin + cell * x + cell / 2, 220 + margin + cell * y + cell / 2)


def tap(point, hold=0.05):
    x, y = point
    return [f"down {x} {y}", f"wait {hold}", f"up {x} {y}"]


def trace(columns, path):
    """A swipe over the tiles of `path`. The board extends a trace from the finger's previous location,
    so each tile gets two moves, as a real finger gives it many."""
    points = [tile_centre(columns, x, y) for x, y in path]
    lines = [f"down {points[0][0]} {points[0][1]}", "wait 0.05"]
    for px, py in points[1:]:
        lines += [f"move {px} {py}", f"move {px} {py}", "wait 0.05"]
    lines += [f"up {points[-1][0]} {points[-1][1]}", "wait 0.3"]
    return lines


def parse_board(text):
    """Words and paths of a custom board string, and whether it is easy."""
    board, _, flag = text.partition("@")
    words, paths = [], []
    for part in board.split("#"):
        word, path = "", []
        for letter in part.split("|"):
            x, y, ch = letter.split(",")
            path.append((int(x), int(y)))
            word += ch
        words.append(word)
        paths.append(path)
    return words, paths, flag == "1"


def board_string(words, paths, easy):
    parts = []
    for word, path in zip(words, paths):
        parts.append("|".join(f"{x},{y},{ch}" for (x, y), ch in zip(path, word)))
    return "#".join(parts) + "@" + ("1" if easy else "0")


def snake_board(columns, words):
    """A board whose words run along the rows, top row left to right, the next right to left, ..."""
    assert all(len(w) == columns for w in words) and len(words) == columns
    paths = []
    for i in range(columns):
        y = columns - 1 - i
        xs = range(columns) if i % 2 == 0 else range(columns - 1, -1, -1)
        paths.append([(x, y) for x in xs])
    return paths


FIVE_WORDS = ["APPLE", "GRAPE", "LEMON", "MELON", "PEACH"]


class Game:
    def __init__(self, binary, work, name):
        self.binary = binary
        self.data = os.path.join(work, name, "data")
        self.shots = os.path.join(work, name)
        shutil.rmtree(os.path.join(work, name), ignore_errors=True)
        os.makedirs(self.data)
        self.runs = 0

    def run(self, lines, fake_platform=True, expect_success=True, path=None):
        self.runs += 1
        script = os.path.join(self.shots, f"run{self.runs}.script")
        with open(script, "w") as f:
            f.write("\n".join(lines + ["quit"]) + "\n")
        command = [self.binary, "--headless", "--size", "640x960", "--script", script, "--data-dir", self.data,
                   "--seed", str(SEED)]
        if fake_platform:
            command.append("--fake-platform")
        env = dict(os.environ, PATH=path) if path is not None else None
        result = subprocess.run(command, capture_output=True, text=True, timeout=300, env=env)
        if expect_success and result.returncode != 0:
            raise CaseFailed(f"run {self.runs} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
        return Run(result)

    def shot(self, name):
        return f"shot {os.path.join(self.shots, name)}"


class Run:
    def __init__(self, result):
        self.stdout = result.stdout
        self.log = result.stderr

    def stored(self, key):
        """The values printed by `store KEY`, in order."""
        return re.findall(rf"^{re.escape(key)}=(.*)$", self.stdout, re.M)

    def event_count(self, event):
        return len(re.findall(rf"Analytics event: {re.escape(event)}$", self.log, re.M))


def expect(condition, message):
    if not condition:
        raise CaseFailed(message)


def expect_event(run, event, count):
    found = run.event_count(event)
    expect(found == count, f'"{event}" logged {found} times, expected {count}\n{run.log}')


def player(xp, hints=25):
    """A player who has played the first levels (the tutorial is over) and has `xp` and `hints`."""
    return ["set-store CURRENT_LEVEL_INDEX 20", "set-store SHOW_HELP 0", f"set-store CURRENT_XP_COUNT {xp}",
            f"set-store CURRENT_HINT_COUNT {hints}"]


def go_to_setup(xp):
    return player(xp) + [f"wait {HOME_READY}"] + tap(CUSTOM_BOARD_BUTTON) + ["wait 0.5"]


# --- cases ---


def case_locked(game):
    run = game.run(go_to_setup(49) + [game.shot("setup_locked.png")] + tap(START_BUTTON) +
                   ["wait 0.5", "store SAVED_CUSTOM_BOARD", game.shot("setup_locked_after_tap.png")])
    expect_event(run, "Custom Game Locked", 1)
    expect_event(run, "Custom Game Dimension 4x4", 0)
    expect(run.stored("SAVED_CUSTOM_BOARD") == ["-1"], "a locked start made a board")


def case_unlocked_default_board(game):
    run = game.run(go_to_setup(50) + [game.shot("setup_unlocked.png")] + tap(START_BUTTON) +
                   ["wait 1.0", "store SAVED_CUSTOM_BOARD", "store SAVED_CUSTOM_GAME",
                    game.shot("custom_4x4_hard.png")])
    expect_event(run, "Custom Game Locked", 0)
    expect_event(run, "Custom Game Dimension 4x4", 1)
    expect_event(run, "Custom Game Difficulty Hard", 1)
    board = run.stored("SAVED_CUSTOM_BOARD")[0]
    words, paths, easy = parse_board(board)
    expect(not easy, f"the default board is easy: {board}")
    tiles = sorted(p for path in paths for p in path)
    expect(tiles == [(x, y) for x in range(4) for y in range(4)], f"not a 4 x 4 board: {board}")
    progress = run.stored("SAVED_CUSTOM_GAME")[0]
    expect(progress == ",".join("0" * len(w) for w in words), f"fresh progress is {progress}")


def solve_saved_board(game, words, paths, columns):
    """From the home scene with the board saved: resume it, trace every word, continue."""
    lines = [f"wait {HOME_READY}"] + tap(CUSTOM_BOARD_BUTTON) + [f"wait {PANEL_OPEN}"] + tap(RESUME_BUTTON)
    lines += ["wait 1.5"]
    for path in paths:
        lines += trace(columns, path)
    lines += ["wait 3.0", "store CURRENT_XP_COUNT", "store CURRENT_HINT_COUNT", "store SAVED_CUSTOM_BOARD",
              "store SAVED_CUSTOM_GAME", game.shot(f"solved_{columns}.png")]
    lines += tap(CONTINUE_BUTTON) + ["wait 1.0"]
    # Back on the setup scene: starting deals a new board there.
    lines += tap(START_BUTTON) + ["wait 1.0", "store SAVED_CUSTOM_BOARD"]
    return lines


def case_hard_5x5_rewards(game):
    # Run 1: the setup scene deals a 5 x 5 hard board; run 2 traces its saved paths.
    first = game.run(go_to_setup(50) + tap(SIZE_TOGGLES[5]) + ["wait 0.2"] + tap(START_BUTTON) +
                     ["wait 1.0", "store SAVED_CUSTOM_BOARD"])
    expect_event(first, "Custom Game Dimension 5x5", 1)
    board = first.stored("SAVED_CUSTOM_BOARD")[0]
    words, paths, easy = parse_board(board)
    expect(not easy and sum(len(w) for w in words) == 25, f"not a 5 x 5 hard board: {board}")

    run = game.run(solve_saved_board(game, words, paths, 5))
    expect(run.stored("CURRENT_XP_COUNT")[0] == "55", f"XP {run.stored('CURRENT_XP_COUNT')}")
    expect(run.stored("CURRENT_HINT_COUNT")[0] == "30", f"hints {run.stored('CURRENT_HINT_COUNT')}")
    expect(run.stored("SAVED_CUSTOM_BOARD")[0] == "-1", "the solved board is still saved")
    expect_event(run, "Custom Solve Hard Complete", 1)
    after = run.stored("SAVED_CUSTOM_BOARD")[1]
    expect(after != "-1", "continue did not return to the setup scene")


def case_easy_5x5_rewards(game):
    paths = snake_board(5, FIVE_WORDS)
    board = board_string(FIVE_WORDS, paths, True)
    game.run(player(50) + [f"set-store SAVED_CUSTOM_BOARD {board}",
              "set-store SAVED_CUSTOM_GAME 00000,00000,00000,00000,00000"])
    run = game.run(solve_saved_board(game, FIVE_WORDS, paths, 5))
    expect(run.stored("CURRENT_XP_COUNT")[0] == "55", f"XP {run.stored('CURRENT_XP_COUNT')}")
    expect(run.stored("CURRENT_HINT_COUNT")[0] == "25", f"hints {run.stored('CURRENT_HINT_COUNT')}")
    expect_event(run, "Custom Solve Easy Complete", 1)
    expect(run.stored("SAVED_CUSTOM_BOARD")[1] != "-1", "continue did not return to the setup scene")


def saved_unfinished_board(game, hints):
    paths = snake_board(5, FIVE_WORDS)
    board = board_string(FIVE_WORDS, paths, False)
    # GRAPE found, letter 2 of MELON revealed by a hint.
    progress = "00000,22222,00000,00100,00000"
    return board, progress, player(60, hints) + [f"set-store SAVED_CUSTOM_BOARD {board}",
                                                 f"set-store SAVED_CUSTOM_GAME {progress}"]


def case_resume_restores_board(game):
    board, progress, setup = saved_unfinished_board(game, 5)
    paths = snake_board(5, FIVE_WORDS)
    lines = setup + [f"wait {HOME_READY}"] + tap(CUSTOM_BOARD_BUTTON) + [f"wait {PANEL_OPEN}",
                                                                         game.shot("resume_panel.png")]
    lines += tap(RESUME_BUTTON) + ["wait 1.5", game.shot("resumed_board.png"), "store SAVED_CUSTOM_BOARD",
                                   "store SAVED_CUSTOM_GAME"]
    # GRAPE's tiles are gone: tracing it finds nothing; APPLE is found and saved.
    lines += trace(5, paths[1]) + ["store SAVED_CUSTOM_GAME"]
    lines += trace(5, paths[0]) + ["store SAVED_CUSTOM_GAME"]
    run = game.run(lines)
    expect_event(run, "Resume Custom Board Open", 1)
    expect_event(run, "Resume Custom Board Resume", 1)
    expect(run.stored("SAVED_CUSTOM_BOARD") == [board], f"board changed: {run.stored('SAVED_CUSTOM_BOARD')}")
    saved = run.stored("SAVED_CUSTOM_GAME")
    expect(saved == [progress, progress, "22222,22222,00000,00100,00000"], f"progress {saved}")


def case_end_with_five_hints(game):
    _, _, setup = saved_unfinished_board(game, 5)
    run = game.run(setup + [f"wait {HOME_READY}"] + tap(CUSTOM_BOARD_BUTTON) + [f"wait {PANEL_OPEN}"] +
                   tap(END_BUTTON) + ["wait 1.0", "store CURRENT_HINT_COUNT", "store SAVED_CUSTOM_BOARD",
                                      "store SAVED_CUSTOM_GAME", game.shot("after_end.png")] +
                   tap(START_BUTTON) + ["wait 1.0", "store SAVED_CUSTOM_BOARD"])
    expect_event(run, "Resume Custom Board End", 1)
    expect(run.stored("CURRENT_HINT_COUNT") == ["0"], f"hints {run.stored('CURRENT_HINT_COUNT')}")
    boards = run.stored("SAVED_CUSTOM_BOARD")
    expect(boards[0] == "-1" and run.stored("SAVED_CUSTOM_GAME") == ["-1"], "saved strings not cleared")
    expect(boards[1] != "-1", "ending did not lead to the setup scene")


def case_end_disabled_with_four_hints(game):
    board, progress, setup = saved_unfinished_board(game, 4)
    run = game.run(setup + [f"wait {HOME_READY}"] + tap(CUSTOM_BOARD_BUTTON) + [f"wait {PANEL_OPEN}",
                                                                                game.shot("resume_4_hints.png")] +
                   tap(END_BUTTON) + ["wait 1.0", "store CURRENT_HINT_COUNT", "store SAVED_CUSTOM_BOARD"] +
                   tap(MORE_HINTS_BUTTON) + [f"wait {PANEL_OPEN}", game.shot("store_from_resume.png")])
    expect_event(run, "Resume Custom Board End", 0)
    expect_event(run, "Resume Custom Board Buy", 1)
    expect_event(run, "Store Open", 1)
    expect(run.stored("CURRENT_HINT_COUNT") == ["4"], f"hints {run.stored('CURRENT_HINT_COUNT')}")
    expect(run.stored("SAVED_CUSTOM_BOARD") == [board], "the board was dropped")


def case_store_buy_500(game):
    run = game.run([f"wait {HOME_READY}"] + tap(STORE_ICON) + [f"wait {PANEL_OPEN}", game.shot("store.png")] +
                   tap(PACKS[500]) + ["wait 0.5", "store CURRENT_HINT_COUNT"] +
                   # Closed: a tap where the 50 pack was does nothing.
                   tap(PACKS[50]) + ["wait 0.5", "store CURRENT_HINT_COUNT"])
    expect_event(run, "Store Buy5 Started", 1)
    expect_event(run, "Store Buy5 Done", 1)
    expect_event(run, "Store Close", 1)
    expect_event(run, "Store Buy2 Started", 0)
    expect(run.stored("CURRENT_HINT_COUNT") == ["525", "525"], f"hints {run.stored('CURRENT_HINT_COUNT')}")


def case_store_failed_purchase(game):
    # Without --fake-platform every purchase fails.
    run = game.run([f"wait {HOME_READY}"] + tap(STORE_ICON) + [f"wait {PANEL_OPEN}"] + tap(PACKS[100]) +
                   ["wait 0.5", "store CURRENT_HINT_COUNT"] + tap(PACKS[25]) + ["wait 0.5"] +
                   tap(STORE_CLOSE) + ["wait 0.5"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"],
                   fake_platform=False)
    expect_event(run, "Store Buy3 Started", 1)
    expect_event(run, "Store Buy Cancelled", 2)
    expect_event(run, "Store Buy1 Started", 1)
    expect_event(run, "Store Close", 1)
    expect_event(run, "Settings Open", 1)
    expect(run.stored("CURRENT_HINT_COUNT") == ["25"], f"hints {run.stored('CURRENT_HINT_COUNT')}")


def case_store_invite_once(game):
    open_store = [f"wait {HOME_READY}"] + tap(STORE_ICON) + [f"wait {PANEL_OPEN}"]
    run = game.run(open_store + tap(INVITE_BUTTON) +
                   # The login is answered a frame later; the invite follows it 1.1 s later.
                   ["wait 1.0", "store INVITE_FB", "wait 0.3", "store INVITE_FB", "store CURRENT_HINT_COUNT"] +
                   tap(INVITE_BUTTON) + ["wait 1.5", "store CURRENT_HINT_COUNT", game.shot("store_invited.png")])
    expect_event(run, "Store FB Invite Login", 1)
    expect_event(run, "Store FB Invite Started", 1)
    expect_event(run, "Store FB Invite Done", 1)
    expect(run.stored("INVITE_FB") == ["0", "1"], f"INVITE_FB {run.stored('INVITE_FB')}")
    expect(run.stored("CURRENT_HINT_COUNT") == ["50", "50"], f"hints {run.stored('CURRENT_HINT_COUNT')}")

    again = game.run(open_store + tap(INVITE_BUTTON) + ["wait 1.5", "store CURRENT_HINT_COUNT",
                                                          game.shot("store_after_restart.png")])
    expect_event(again, "Store FB Invite Login", 0)
    expect_event(again, "Store FB Invite Started", 0)
    expect(again.stored("CURRENT_HINT_COUNT") == ["50"], f"hints {again.stored('CURRENT_HINT_COUNT')}")


def case_store_no_platform_never_stuck(game):
    run = game.run([f"wait {HOME_READY}"] + tap(STORE_ICON) + [f"wait {PANEL_OPEN}"] + tap(INVITE_BUTTON) +
                   ["wait 0.5"] + tap(SHARE_BUTTON) + ["wait 0.5"] + tap(PACKS[200]) + ["wait 0.5"] +
                   tap(STORE_CLOSE) + ["wait 0.5"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"],
                   fake_platform=False)
    expect_event(run, "Store FB Invite Login", 1)
    expect_event(run, "Store FB Share Login", 1)
    expect_event(run, "Store Buy4 Started", 1)
    expect_event(run, "Store Buy Cancelled", 1)
    expect_event(run, "Store Close", 1)
    expect_event(run, "Settings Open", 1)


NOTICE_SECONDS = 2.0  # the runner's platform notices
PURCHASES_NOTICE = "Purchases are not available on this computer."
FACEBOOK_NOTICE = "Facebook is not available on this computer."
LEADERBOARD_NOTICE = "The leaderboard is not available on this computer."


def notices(run):
    return re.findall(r"Notice: (.*)$", run.log, re.M)


def case_platform_notices(game):
    """Buttons whose service the desktop lacks say so over the game; the game's own answers are as
    without the notices (compare store_failed_purchase); a fake platform has every service."""
    lines = ([f"wait {HOME_READY}"] + tap(STORE_ICON) + [f"wait {PANEL_OPEN}"] + tap(PACKS[100]) +
             ["wait 0.3", game.shot("notice_purchase.png"), f"wait {NOTICE_SECONDS}",
              game.shot("notice_purchase_gone.png"), "store CURRENT_HINT_COUNT"] +
             tap(INVITE_BUTTON) + ["wait 0.3", game.shot("notice_facebook.png"), "wait 1.5"] +
             tap(STORE_CLOSE) + ["wait 0.5"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"] +
             tap(CONNECT_BUTTON) + ["wait 0.5"] +
             # The leaderboard closes the settings panel.
             tap(LEADERBOARD_BUTTON) + ["wait 0.3", game.shot("notice_leaderboard.png"),
                                        "store CURRENT_HINT_COUNT", "store INVITE_FB"])
    run = game.run(lines, fake_platform=False)
    expected = [PURCHASES_NOTICE, FACEBOOK_NOTICE, FACEBOOK_NOTICE, LEADERBOARD_NOTICE]
    expect(notices(run) == expected, f"notices {notices(run)}\n{run.log}")
    expect_event(run, "Store Buy3 Started", 1)
    expect_event(run, "Store Buy Cancelled", 1)
    expect_event(run, "Store FB Invite Login", 1)
    expect_event(run, "Settings Open", 1)
    expect_event(run, "Leaderboard", 1)
    expect(run.stored("CURRENT_HINT_COUNT") == ["25", "25"], f"hints {run.stored('CURRENT_HINT_COUNT')}")
    expect(run.stored("INVITE_FB") == ["0"], f"INVITE_FB {run.stored('INVITE_FB')}")

    # The same taps (the shots of the first run kept) with every service there.
    fake = game.run([line for line in lines if not line.startswith("shot ")])
    expect(notices(fake) == [], f"a fake platform gave notices {notices(fake)}")


def case_platform_notice_no_browser(game):
    """RATE US on a desktop without a link handler (no xdg-open) tells the player. A handler that
    starts and then fails is told about when it ends, in real time, which a script on the virtual
    clock cannot wait for: LinkLauncherTest covers that."""
    lines = ([f"wait {HOME_READY}"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"] + tap(RATE_US_BUTTON) +
             ["wait 0.5", game.shot("notice_no_browser.png")])
    run = game.run(lines, fake_platform=False, path=os.path.join(game.shots, "no-programs-here"))
    expect(notices(run) == ["No web browser could be opened on this computer."],
           f"notices {notices(run)}\n{run.log}")
    expect_event(run, "Settings Rate Us", 1)


def case_settings_sound_off(game):
    run = game.run([f"wait {HOME_READY}"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}",
                                                                   game.shot("settings.png")] +
                   tap(SOUND_TOGGLE) + ["wait 0.2", "store SOUND_ON_OFF", game.shot("settings_sound_off.png")] +
                   tap(LEFT_QUARTER) + ["wait 0.5"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"])
    expect(run.stored("SOUND_ON_OFF") == ["0"], f"SOUND_ON_OFF {run.stored('SOUND_ON_OFF')}")
    expect_event(run, "Settings Close", 1)
    expect_event(run, "Settings Open", 2)
    again = game.run([f"wait {HOME_READY}", "store SOUND_ON_OFF"] + tap(SETTINGS_ICON) +
                     [f"wait {PANEL_OPEN}", game.shot("settings_after_restart.png")])
    expect(again.stored("SOUND_ON_OFF") == ["0"], "sound back on after a restart")


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    try:
        CASES[args.case](Game(args.game, args.work, args.case))
    except CaseFailed as failure:
        print(f"{args.case}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
