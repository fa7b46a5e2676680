#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it plays, and restarts it on the same data
folder each time.

Every run plays from what the previous one left on disk: it resumes the level in progress (tracing the
real paths of the level file, now and then revealing a letter with a hint), solves levels, deals,
resumes, solves and ends custom boards (the first one as an older build saved it, with a word on it
twice). After every step of play the script prints every stored value, so the driver knows the last
state that the game had written before it was killed. After each kill:

  - the store file must parse (format of engine/platform/KeyValueStore.h) and nothing may have been
    moved aside as unreadable;
  - what it holds must be exactly the last printed state, or that state with the one step that was
    under way applied whole: a solved level has its new index, its XP, its hints and its cleared
    progress together, a letter hint both its cost and its letter; a part of a change is a failure;
  - the next run must start from exactly that state (its first printed state), play on with the
    invariants checked after every frame (--check-invariants), and never exit by itself with an error.

A store file written in place shows up as a cut-off or empty file after some kill; a change written as
several files (or in two goes, like a reward credited when a panel opens) as a state that is only part
of it. Kills are timed from the moment a run has printed its starting state (a few land earlier, during
the launch), over a span that follows how fast this build starts, so slower builds see the same mix.

    crash_resume.py --game PATH/tilecrest --levels assets/json/level_en.json --work DIR [--kills N]
                    [--lanes L] [--seed S]

With several lanes, each plays its own data folder (its share of the kills) at the same time as the
others, to keep the wall time short.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e", "level-play"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e-custom"))
from expand_scenario import Screen, level_trace, point  # noqa: E402
import custom_store_e2e as custom  # noqa: E402

FRAME = "64x96"  # the tiny frame keeps the software GL driver cheap; layout is in design points
STORE_FILE = "settings.store"
STORE_HEADER = "tilecrest-store 1"
# Every key the game stores, printed in this order after each step.
KEYS = ["INSTALLED", "CURRENT_LEVEL_INDEX", "CURRENT_HINT_COUNT", "CURRENT_XP_COUNT", "SAVED_LEVEL_GAME",
        "SAVED_CUSTOM_GAME", "SAVED_CUSTOM_BOARD", "SOUND_ON_OFF", "INVITE_FB", "SHARE_FB", "SHOW_HELP",
        "RATE_US"]
FIRST_RUN = {"INSTALLED": "true", "CURRENT_LEVEL_INDEX": "0", "CURRENT_HINT_COUNT": "25",
             "CURRENT_XP_COUNT": "0", "SAVED_LEVEL_GAME": "-1", "SAVED_CUSTOM_GAME": "-1",
             "SAVED_CUSTOM_BOARD": "-1", "SOUND_ON_OFF": "1", "INVITE_FB": "0", "SHARE_FB": "0",
             "SHOW_HELP": "1", "RATE_US": "0"}
EMPTY = "-1"
CUSTOM_UNLOCK_XP = 50
END_BOARD_COST = 5
HOME_READY = 3.5
LEVELS_PER_RUN = 6  # as far as a run's script goes; the kill comes long before its end
# New boards never hold a word twice, but boards saved before that still can: each copy is found on its
# own tiles and its own group of the progress, across restarts too. Words along the rows, snaking.
REPEATED_WORD_WORDS = ["TREE", "LAMP", "TREE", "DOGS"]
REPEATED_WORD_BOARD = custom.board_string(REPEATED_WORD_WORDS, custom.snake_board(4, REPEATED_WORD_WORDS), True)


class Failure(Exception):
    pass


def read_store(path):
    """The entries of a store file; Failure when the file is not a whole store file."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise Failure(f"{path} is not UTF-8: {error}")
    if not text.endswith("\n"):
        raise Failure(f"{path} is cut off (no final newline): {text!r}")
    lines = text[:-1].split("\n")
    if lines[0] != STORE_HEADER:
        raise Failure(f"{path} has no store header: {text!r}")
    entries = {}
    for line in lines[1:]:
        key, value, i, in_key = "", "", 0, True
        while i < len(line):
            c = line[i]
            if c == "=" and in_key:
                in_key = False
            elif c == "\\":
                escaped = {"\\": "\\", "n": "\n", "=": "="}.get(line[i + 1:i + 2])
                if escaped is None or (escaped == "=" and not in_key):
                    raise Failure(f"{path}: bad escape in line {line!r}")
                if in_key:
                    key += escaped
                else:
                    value += escaped
                i += 1
            elif in_key:
                key += c
            else:
                value += c
            i += 1
        if in_key:
            raise Failure(f"{path}: line without '=': {line!r}")
        entries[key] = value
    unknown = set(entries) - set(KEYS)
    if unknown:
        raise Failure(f"{path}: unknown keys {sorted(unknown)}")
    return entries


def printed_states(stdout):
    """The complete groups of stored values that a run printed, in order."""
    states, current = [], {}
    for line in stdout.splitlines():
        key = KEYS[len(current)]
        if line == f"{key} (missing)":
            current[key] = None
        elif line.startswith(key + "="):
            current[key] = line[len(key) + 1:]
        else:
            continue  # not ours (the invariant checker's summary)
        if len(current) == len(KEYS):
            states.append({k: v for k, v in current.items() if v is not None})
            current = {}
    return states


def print_state():
    return [f"store {key}" for key in KEYS]


def zeros(words):
    return ",".join("0" * len(w) for w in words)


def tap(p):
    return [f"down {point(p)}", f"up {point(p)}"]


def describe_difference(expected, actual):
    keys = sorted(set(expected) | set(actual))
    return ", ".join(f"{k}: {expected.get(k)!r} -> {actual.get(k)!r}" for k in keys
                     if expected.get(k) != actual.get(k)) or "none"


class Step:
    """One thing the player does and the one change it makes to the store.

    `apply(before)` gives the state after the step; `matches(before, after)`, where the game chooses
    (which letter a hint reveals, which board is dealt), says whether `after` is a whole result of it.
    """

    def __init__(self, name, lines, apply, matches=None, kind=None):
        self.name = name
        self.kind = kind  # counted in the summary when set
        self.lines = lines
        self.apply = apply
        self.matches = matches or (lambda before, after: after == apply(before))


def with_values(state, **values):
    after = dict(state)
    after.update({k: str(v) for k, v in values.items()})
    return after


def as_int(state, key):
    return int(state[key])


def word_found(progress_key, word):
    """The change of finding word `word` (not the puzzle's last): its group of the progress all "2"."""
    def apply(s):
        groups = s[progress_key].split(",")
        groups[word] = "2" * len(groups[word])
        return with_values(s, **{progress_key: ",".join(groups)})
    return apply


class Planner:
    """Builds one run's steps from the state it starts from, following a simulated copy of the state."""

    def __init__(self, levels, rng, state):
        self.levels = levels
        self.rng = rng
        self.screen = Screen(*(int(v) for v in FRAME.split("x")))
        self.targets = self.screen.targets()
        self.sim = dict(state)
        self.steps = []

    def add(self, step):
        self.steps.append(step)
        self.sim = step.apply(self.sim)

    def identity(self, name, lines):
        self.add(Step(name, lines, lambda s: dict(s)))

    # --- level play ---

    def level(self, state):
        return self.levels[as_int(state, "CURRENT_LEVEL_INDEX")]

    def open_level(self):
        def apply(s):
            return with_values(s, SAVED_LEVEL_GAME=zeros(self.level(s)["words"])) \
                if s["SAVED_LEVEL_GAME"] == EMPTY else dict(s)
        self.add(Step("open the level", tap(self.targets["play-level"]) + ["wait 1.5"], apply))

    def trace_word(self, word, last):
        level = self.level(self.sim)
        lines = level_trace(self.screen, level, word)
        if not last:
            self.add(Step(f"find word {word} of level {level_number(self.sim)}", lines + ["wait 0.3"],
                          word_found("SAVED_LEVEL_GAME", word)))
            return

        def solve(s):
            solved = as_int(s, "CURRENT_LEVEL_INDEX") + 1
            return with_values(s, CURRENT_LEVEL_INDEX=solved,
                               CURRENT_XP_COUNT=as_int(s, "CURRENT_XP_COUNT") + solved // 10 + 1,
                               CURRENT_HINT_COUNT=as_int(s, "CURRENT_HINT_COUNT") + solved // 20 + 1,
                               SAVED_LEVEL_GAME=EMPTY)
        # The panel opens 1.0 s + 0.1 s a letter after the last word; its buttons pop in 1.3 s later.
        self.add(Step(f"solve level {level_number(self.sim)}", lines + ["wait 3.5"], solve,
                      kind="levels solved"))
        solved = as_int(self.sim, "CURRENT_LEVEL_INDEX")
        # Every tenth level offers a share and the rate-us level a rating, both beside a close button.
        rate_us = solved % 11 == 0 and self.sim["RATE_US"] == "0"
        button = "panel-close" if solved % 10 == 0 or rate_us else "panel-button"
        self.add(Step(f"deal level {solved + 1}", tap(self.targets[button]) + ["wait 1.5"],
                      lambda s: with_values(s, SAVED_LEVEL_GAME=zeros(self.level(s)["words"]))))

    def letter_hint(self, progress_key):
        def matches(before, after):
            old, new = before[progress_key], after[progress_key]
            changed = [i for i, (a, b) in enumerate(zip(old, new)) if a != b]
            return (len(old) == len(new) and len(changed) == 1 and old[changed[0]] == "0" and
                    new[changed[0]] == "1" and
                    after == with_values(before, CURRENT_HINT_COUNT=as_int(before, "CURRENT_HINT_COUNT") - 1,
                                         **{progress_key: new}))

        def apply(s):
            progress = s[progress_key].replace("0", "1", 1)
            return with_values(s, CURRENT_HINT_COUNT=as_int(s, "CURRENT_HINT_COUNT") - 1,
                               **{progress_key: progress})
        lines = tap(self.targets["hint-button"]) + ["wait 0.5"] + tap(self.targets["reveal"]) + ["wait 0.5"]
        self.add(Step("reveal a letter", lines, apply, matches, kind="letters revealed"))

    def maybe_letter_hint(self, progress_key):
        if (self.rng.random() < 0.2 and as_int(self.sim, "CURRENT_HINT_COUNT") >= 1 and
                "0" in self.sim[progress_key]):
            self.letter_hint(progress_key)

    def play_levels(self, count):
        self.open_level()
        for _ in range(count):
            if as_int(self.sim, "CURRENT_LEVEL_INDEX") >= len(self.levels) - 1:
                return
            groups = self.sim["SAVED_LEVEL_GAME"].split(",")
            remaining = [i for i, g in enumerate(groups) if set(g) != {"2"}]
            self.rng.shuffle(remaining)
            for n, word in enumerate(remaining):
                self.maybe_letter_hint("SAVED_LEVEL_GAME")
                self.trace_word(word, n == len(remaining) - 1)

    # --- custom boards (from the home scene, back to it) ---

    def open_resume_panel(self):
        return tap(custom.CUSTOM_BOARD_BUTTON) + [f"wait {custom.PANEL_OPEN}"]

    def deal_board(self):
        easy = self.rng.random() < 0.5
        lines = tap(custom.CUSTOM_BOARD_BUTTON) + ["wait 0.5"]
        if easy:
            lines += tap(custom.EASY_TOGGLE) + ["wait 0.2"]
        lines += tap(custom.START_BUTTON) + ["wait 1.0"]

        def matches(before, after):
            board = after.get("SAVED_CUSTOM_BOARD", EMPTY)
            if board == EMPTY:
                return False
            words, paths, board_easy = custom.parse_board(board)
            tiles = sorted(p for path in paths for p in path)
            return (board_easy == easy and tiles == [(x, y) for x in range(4) for y in range(4)] and
                    after == with_values(before, SAVED_CUSTOM_BOARD=board, SAVED_CUSTOM_GAME=zeros(words)))
        # The dealt board is the game's choice; this run goes on with level play.
        self.add(Step("deal a custom board", lines, lambda s: with_values(s, SAVED_CUSTOM_BOARD="dealt"),
                      matches, kind="boards dealt"))
        self.identity("back to the home scene", ["back", f"wait {HOME_READY}"])

    def resume_board(self):
        lines = self.open_resume_panel() + tap(custom.RESUME_BUTTON) + ["wait 1.5"]

        def apply(s):
            words, _, _ = custom.parse_board(s["SAVED_CUSTOM_BOARD"])
            if s["SAVED_CUSTOM_GAME"] == EMPTY:
                return with_values(s, SAVED_CUSTOM_GAME=zeros(words))
            return dict(s)
        self.add(Step("resume the custom board", lines, apply))
        words, paths, easy = custom.parse_board(self.sim["SAVED_CUSTOM_BOARD"])
        columns = round(sum(len(w) for w in words) ** 0.5)
        remaining = [i for i, g in enumerate(self.sim["SAVED_CUSTOM_GAME"].split(",")) if set(g) != {"2"}]
        self.rng.shuffle(remaining)
        for n, word in enumerate(remaining):
            self.maybe_letter_hint("SAVED_CUSTOM_GAME")
            lines = custom.trace(columns, paths[word])
            if n < len(remaining) - 1:
                self.add(Step(f"find word {word} of the custom board", lines,
                              word_found("SAVED_CUSTOM_GAME", word)))
                continue

            def solve(s, letters=columns * columns, hard_hints=0 if easy else columns):
                xp = {9: 1, 16: 3, 25: 5, 36: 10}[letters]
                return with_values(s, CURRENT_XP_COUNT=as_int(s, "CURRENT_XP_COUNT") + xp,
                                   CURRENT_HINT_COUNT=as_int(s, "CURRENT_HINT_COUNT") + hard_hints,
                                   SAVED_CUSTOM_GAME=EMPTY, SAVED_CUSTOM_BOARD=EMPTY)
            self.add(Step("solve the custom board", lines + ["wait 3.5"], solve, kind="boards solved"))
            # Continue leads to the setup scene; its back icon home.
            self.identity("leave the solved board", tap(custom.CONTINUE_BUTTON) + ["wait 1.0"] +
                          tap(custom.SETUP_BACK_ICON) + [f"wait {HOME_READY}"])

    def end_board(self):
        def apply(s):
            return with_values(s, CURRENT_HINT_COUNT=as_int(s, "CURRENT_HINT_COUNT") - END_BOARD_COST,
                               SAVED_CUSTOM_GAME=EMPTY, SAVED_CUSTOM_BOARD=EMPTY)
        lines = self.open_resume_panel() + tap(custom.END_BUTTON) + ["wait 1.0"]
        self.add(Step("end the custom board", lines, apply, kind="boards ended"))
        self.identity("leave the setup scene", tap(custom.SETUP_BACK_ICON) + [f"wait {HOME_READY}"])

    def custom_play(self):
        if self.sim["SAVED_CUSTOM_BOARD"] != EMPTY:
            if as_int(self.sim, "CURRENT_HINT_COUNT") >= END_BOARD_COST and self.rng.random() < 0.15:
                self.end_board()
            else:
                self.resume_board()
        elif as_int(self.sim, "CURRENT_XP_COUNT") >= CUSTOM_UNLOCK_XP:
            self.deal_board()

    def plan(self):
        self.identity("launch", [])
        self.identity("reach the home scene", [f"wait {HOME_READY}"])
        # A saved board is played on in half the runs; a new one is dealt in a fifth.
        if self.rng.random() < (0.5 if self.sim["SAVED_CUSTOM_BOARD"] != EMPTY else 0.2):
            self.custom_play()
        self.play_levels(LEVELS_PER_RUN)
        return self.steps


def level_number(state):
    return as_int(state, "CURRENT_LEVEL_INDEX") + 1


class Driver:
    """Plays one data folder through `kills` kills and restarts."""

    def __init__(self, game, levels, work, kills, seed):
        self.game = game
        self.levels = levels
        self.rng = random.Random(seed)
        self.work = work
        self.data = os.path.join(work, "data")
        self.store = os.path.join(self.data, STORE_FILE)
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(self.data)
        self.kills = kills
        self.summary = ""
        self.startup = None  # seconds from start to the first printed state, as measured
        self.counts = {"kills": 0, "during launch": 0, "change in flight kept": 0, "steps": 0}
        kinds = ("levels solved", "letters revealed", "boards dealt", "boards solved", "boards ended")
        self.done = {kind: 0 for kind in kinds}

    def command(self, script, seed):
        return [self.game, "--headless", "--size", FRAME, "--seed", str(seed), "--data-dir", self.data,
                "--script", script, "--check-invariants"]

    def write_script(self, name, steps, finish):
        lines = []
        for step in steps:
            lines += step.lines + print_state()
        lines += finish
        path = os.path.join(self.work, name + ".script")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def stored_state(self):
        if os.path.exists(self.store + ".corrupt"):
            raise Failure(f"the game found its store unreadable and moved it aside: {self.store}.corrupt")
        return read_store(self.store)

    def setup(self):
        """A first run, not killed: first-run defaults, the tutorial off, custom boards unlocked and an
        unfinished board saved by an older build, one that could place a word twice (REPEATED_WORD_BOARD)."""
        progress = zeros(REPEATED_WORD_WORDS)
        steps = [Step("first launch", [], lambda s: dict(FIRST_RUN)),
                 Step("set up", ["set-store SHOW_HELP 0", f"set-store CURRENT_XP_COUNT {CUSTOM_UNLOCK_XP}",
                                 f"set-store SAVED_CUSTOM_BOARD {REPEATED_WORD_BOARD}",
                                 f"set-store SAVED_CUSTOM_GAME {progress}"],
                      lambda s: with_values(s, SHOW_HELP=0, CURRENT_XP_COUNT=CUSTOM_UNLOCK_XP,
                                            SAVED_CUSTOM_BOARD=REPEATED_WORD_BOARD, SAVED_CUSTOM_GAME=progress))]
        self.run_to_end("setup", steps, {})
        return self.stored_state()

    def run_to_end(self, name, steps, state):
        script = self.write_script(name, steps, ["quit"])
        with open(os.path.join(self.work, name + ".out"), "w") as out, \
                open(os.path.join(self.work, name + ".log"), "w") as log:
            status = subprocess.run(self.command(script, 0), stdout=out, stderr=log, timeout=600).returncode
        output = self.read(name)
        if status != 0:
            raise Failure(f"{name}: the game exited with {status}\n{self.log_tail(name)}")
        printed = printed_states(output)
        self.check_chain(name, steps, state, printed)
        if len(printed) != len(steps):
            raise Failure(f"{name}: {len(printed)} of {len(steps)} states printed")

    def read(self, name):
        with open(os.path.join(self.work, name + ".out")) as f:
            return f.read()

    def log_tail(self, name):
        with open(os.path.join(self.work, name + ".log")) as f:
            lines = [line for line in f.read().splitlines() if not line.startswith("[info]")]
        return "\n".join(lines[-30:])

    def check_chain(self, name, steps, state, printed):
        """Each printed state must be the previous one with its step applied whole."""
        before = state
        for step, after in zip(steps, printed):
            if not step.matches(before, after):
                raise Failure(f"{name}: after '{step.name}' the game holds an unexpected state: "
                              f"{describe_difference(step.apply(before), after)}")
            self.count_done(step)
            before = after

    def count_done(self, step):
        if step.kind:
            self.done[step.kind] += 1

    def wait_for_start(self, process, out_path, deadline):
        while time.monotonic() < deadline:
            if process.poll() is not None:
                return False
            with open(out_path) as f:
                if printed_states(f.read()):
                    return True
            time.sleep(0.002)
        raise Failure("the game printed nothing in 120 s")

    def killed_run(self, index, state):
        name = f"run{index:03d}"
        steps = Planner(self.levels, self.rng, state).plan()
        script = self.write_script(name, steps, ["quit"])
        out_path = os.path.join(self.work, name + ".out")
        during_launch = self.startup is not None and self.rng.random() < 0.12
        delay_share = self.rng.random()
        with open(out_path, "w") as out, open(os.path.join(self.work, name + ".log"), "w") as log:
            start = time.monotonic()
            process = subprocess.Popen(self.command(script, index), stdout=out, stderr=log)
            try:
                if during_launch:
                    time.sleep(delay_share * self.startup)
                elif self.wait_for_start(process, out_path, start + 120):
                    started = time.monotonic() - start
                    self.startup = started if self.startup is None else 0.8 * self.startup + 0.2 * started
                    # Kills land anywhere in about six launches' worth of play.
                    time.sleep(delay_share * 6 * self.startup)
            finally:
                if process.poll() is None:
                    process.send_signal(signal.SIGKILL)
                status = process.wait()
        printed = printed_states(self.read(name))
        if status != -signal.SIGKILL:
            if status != 0:
                raise Failure(f"{name}: the game exited by itself with {status}\n{self.log_tail(name)}")
            if len(printed) != len(steps):
                raise Failure(f"{name}: the script ended with {len(printed)} of {len(steps)} states printed")
        else:
            self.counts["kills"] += 1
        if not printed:
            self.counts["during launch"] += 1
        self.check_chain(name, steps, state, printed)
        self.counts["steps"] += max(len(printed) - 1, 0)
        return self.check_after_kill(name, steps, state, printed)

    def check_after_kill(self, name, steps, state, printed):
        saved = self.stored_state()
        last = printed[-1] if printed else state
        if saved == last:
            return saved
        in_flight = steps[len(printed)] if len(printed) < len(steps) else None
        if in_flight and in_flight.matches(last, saved):
            self.counts["change in flight kept"] += 1
            self.count_done(in_flight)
            return saved
        what = f"'{in_flight.name}'" if in_flight else "nothing"
        raise Failure(f"{name}: killed while {what} was under way, the store holds neither the last state "
                      f"the game printed nor that step done whole: "
                      f"{describe_difference(last, saved)}")

    def run(self):
        state = self.setup()
        first_level, first_xp = as_int(state, "CURRENT_LEVEL_INDEX"), as_int(state, "CURRENT_XP_COUNT")
        index = 0
        while self.counts["kills"] < self.kills:
            index += 1
            state = self.killed_run(index, state)
        final = Planner(self.levels, self.rng, state)
        final.identity("launch", [])
        final.identity("reach the home scene", [f"wait {HOME_READY}"])
        final.open_level()
        self.run_to_end("final", final.steps, state)
        state = self.stored_state()
        self.summary = (f"{self.counts['kills']} kills in {index} runs "
              f"({self.counts['during launch']} during the launch), {self.counts['steps']} steps played, "
              f"the change in flight written whole {self.counts['change in flight kept']} times; levels "
              f"{first_level + 1} to {level_number(state)} reached, XP {first_xp} -> "
              f"{state['CURRENT_XP_COUNT']}; "
              + ", ".join(f"{n} {kind}" for kind, n in self.done.items()))


def play_lane(driver, failures):
    try:
        driver.run()
    except Failure as failure:
        failures.append(f"{driver.work}: {failure}")
    except Exception as error:  # a fault of the driver itself must fail the test too
        failures.append(f"{driver.work}: {error!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--levels", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--kills", type=int, default=120, help="in all, shared out among the lanes")
    parser.add_argument("--lanes", type=int, default=1, help="data folders played at the same time")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    with open(args.levels, encoding="utf-8") as f:
        levels = json.load(f)
    drivers = [Driver(args.game, levels, os.path.join(args.work, f"lane{lane + 1}"),
                      -(-args.kills // args.lanes), args.seed * 100 + lane) for lane in range(args.lanes)]
    failures = []
    lanes = [threading.Thread(target=play_lane, args=(driver, failures)) for driver in drivers]
    for lane in lanes:
        lane.start()
    for lane in lanes:
        lane.join()
    for driver in drivers:
        if driver.summary:
            print(f"crash_resume: {os.path.basename(driver.work)}: {driver.summary}")
    for failure in failures:
        print(f"crash_resume: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
