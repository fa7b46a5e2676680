#!/usr/bin/env python3
"""End-to-end checks of what the game does when something outside it goes wrong: a full disk, a store
it may not read or that is no file, a second copy on the same data folder, SIGTERM and SIGINT, script
files that are no scripts, and broken content (where the content validator must refuse the same files).

Each case drives the real game headless (`tilecrest --headless`) from a fresh folder under --work.

    failures_e2e.py --game PATH/tilecrest --validator tools/validate_content.py --assets assets \
        --work DIR CASE

Exit status 0 when the case passed, 1 when it failed, 77 when it cannot run on this machine (the
reason is printed).
"""

import argparse
import errno
import json
import os
import shutil
import signal
import subprocess
import sys
import threading

HOME_READY = 3.5  # splash 1.5 s, slide 0.2 s, home scene settled
SETTINGS_ICON = (575, 65)
SOUND_TOGGLE = (525, 794)
PANEL_OPEN = 0.6
SMALL_FRAME = "64x96"  # for long waits: cheap frames, the same design points
SKIPPED = 77


class CaseFailed(Exception):
    pass


class CaseSkipped(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CaseFailed(message)


def tap(point):
    x, y = point
    return [f"down {x} {y}", "wait 0.05", f"up {x} {y}"]


def toggle_sound():
    return [f"wait {HOME_READY}"] + tap(SETTINGS_ICON) + [f"wait {PANEL_OPEN}"] + tap(SOUND_TOGGLE) + ["wait 0.5"]


def read_store(data):
    """The entries of the store file in `data`, as the file holds them."""
    with open(os.path.join(data, "settings.store"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    return dict(line.split("=", 1) for line in lines[1:])


def last_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    return lines[-1] if lines else ""


class Game:
    def __init__(self, args, name):
        self.binary = args.game
        self.validator = args.validator
        self.assets = os.path.abspath(args.assets)
        self.folder = os.path.abspath(os.path.join(args.work, name))
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.data = os.path.join(self.folder, "data")
        self.runs = 0

    def script(self, lines):
        self.runs += 1
        path = os.path.join(self.folder, f"run{self.runs}.script")
        with open(path, "w") as f:
            f.write("\n".join(lines + ["quit"]) + "\n")
        return path

    def command(self, extra, data=None, size="640x960"):
        return [self.binary, "--headless", "--size", size, "--seed", "3", "--data-dir", data or self.data] + extra

    def run(self, lines=None, extra=(), data=None, user=(), size="640x960", timeout=120):
        script = ["--script", self.script(lines)] if lines is not None else []
        environment = dict(os.environ, MESA_SHADER_CACHE_DISABLE="true")
        return subprocess.run(list(user) + self.command(script + list(extra), data, size), capture_output=True,
                              text=True, errors="replace", timeout=timeout, env=environment)

    def start(self, lines=None, extra=()):
        """The game running in the background, its output read line by line."""
        script = ["--script", self.script(lines)] if lines is not None else []
        return subprocess.Popen(self.command(script + list(extra)), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, errors="replace")


def wait_for_line(stream, text, timeout=60):
    """Reads `stream` until a line holds `text`; fails after `timeout` seconds."""
    found = threading.Event()

    def read():
        for line in stream:
            if text in line:
                found.set()
                return

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    expect(found.wait(timeout), f'no line with "{text}" within {timeout} s')


# --- saves ---


class FullDisk:
    """A data folder on a 64 KiB tmpfs that can be filled; where nothing can be mounted, a data folder
    whose temporary store file name is taken by a folder, which fails every write the same way."""

    def __init__(self, game):
        self.mount = os.path.join(game.folder, "disk")
        os.makedirs(self.mount)
        self.mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", self.mount],
                                      capture_output=True).returncode == 0
        self.data = os.path.join(self.mount, "data")
        self.blocker = os.path.join(self.data, "settings.store.tmp")
        if not self.mounted:
            print("no tmpfs can be mounted here: the full disk is stood in for by a folder named "
                  "settings.store.tmp")
        self.reason = "No space left on device" if self.mounted else "Is a directory"
        self.notice = ("Progress can't be saved: the disk is full." if self.mounted
                       else "Progress can't be saved: the data folder can't be written.")

    def fill(self):
        if not self.mounted:
            os.makedirs(self.blocker)
            return
        try:
            with open(os.path.join(self.mount, "filler"), "wb") as f:
                while True:
                    f.write(b"\0" * 4096)
                    f.flush()
        except OSError as error:
            expect(error.errno == errno.ENOSPC, f"filling the disk: {error}")

    def free(self):
        if self.mounted:
            os.remove(os.path.join(self.mount, "filler"))
        else:
            os.rmdir(self.blocker)

    def close(self):
        if self.mounted:
            subprocess.run(["umount", self.mount])


def case_full_disk(game):
    disk = FullDisk(game)
    try:
        first = game.run(["wait 0.1"], data=disk.data)
        expect(first.returncode == 0, f"the first launch failed:\n{first.stderr}")
        expect(read_store(disk.data)["SOUND_ON_OFF"] == "1", "the first launch wrote no defaults")
        disk.fill()

        # A run whose write never succeeds ends with 1, says why last, and told the player.
        failed = game.run(toggle_sound() + ["store SOUND_ON_OFF"], data=disk.data, size=SMALL_FRAME)
        expect(failed.returncode == 1, f"exit status {failed.returncode}, expected 1:\n{failed.stderr}")
        expect("SOUND_ON_OFF=0" in failed.stdout, "the toggle was not kept in memory")
        expected_last = (f"tilecrest: progress not saved: cannot write "
                         f"{os.path.join(disk.data, 'settings.store.tmp')}: {disk.reason}")
        expect(last_line(failed.stderr) == expected_last,
               f"last line {last_line(failed.stderr)!r}, expected {expected_last!r}")
        expect(f"Notice: {disk.notice}" in failed.stderr, f"no notice for the player:\n{failed.stderr}")
        expect(read_store(disk.data)["SOUND_ON_OFF"] == "1", "the store file changed")

        # Room again while the game runs: a retry a minute later saves the change, the run ends well.
        # The script's clock is virtual and runs far faster than this test, so the game is held still
        # while the disk gets its room back; ten minutes of waiting leave it retries to spare.
        game_run = subprocess.Popen(game.command(["--script", game.script(toggle_sound() + ["wait 600"])],
                                                 disk.data, SMALL_FRAME),
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")
        wait_for_line(game_run.stderr, f"Notice: {disk.notice}")
        game_run.send_signal(signal.SIGSTOP)
        disk.free()
        game_run.send_signal(signal.SIGCONT)
        rest = game_run.stderr.read()
        game_run.wait(timeout=300)
        expect(game_run.returncode == 0, f"exit status {game_run.returncode} after the retry:\n{rest}")
        expect("progress not saved" not in rest, f"the retry did not save:\n{rest}")
        expect(read_store(disk.data)["SOUND_ON_OFF"] == "0", "the retried write is not on disk")
    finally:
        disk.close()


def store_bytes(game):
    first = game.run(["set-store CURRENT_LEVEL_INDEX 4"])
    expect(first.returncode == 0, f"the first launch failed:\n{first.stderr}")
    with open(os.path.join(game.data, "settings.store"), "rb") as f:
        return f.read()


def case_unreadable_store(game):
    original = store_bytes(game)
    store = os.path.join(game.data, "settings.store")
    os.chmod(store, 0)
    user = []
    if os.geteuid() == 0:
        # Root reads a file of mode 000: the game has to run as a user without rights.
        setpriv = shutil.which("setpriv")
        if not setpriv:
            raise CaseSkipped("running as root and setpriv is missing: no user without rights to run as")
        nobody = 65534
        os.chmod(game.folder, 0o755)
        for path in (game.data, store, *(os.path.join(game.data, n) for n in os.listdir(game.data))):
            os.chown(path, nobody, nobody)
        user = [setpriv, f"--reuid={nobody}", f"--regid={nobody}", "--clear-groups"]
    result = game.run(["store CURRENT_LEVEL_INDEX"], user=user)
    expect(result.returncode == 2, f"exit status {result.returncode}, expected 2:\n{result.stderr}")
    expected = f"tilecrest: cannot read {store}: Permission denied"
    expect(expected in result.stderr.splitlines(), f"no line {expected!r}:\n{result.stderr}")
    os.chmod(store, 0o644)
    with open(store, "rb") as f:
        expect(f.read() == original, "the store file changed")
    expect(sorted(os.listdir(game.data)) == ["settings.store", "tilecrest.lock"],
           f"files were added: {os.listdir(game.data)}")


def case_store_not_a_file(game):
    os.makedirs(game.data)
    os.mkfifo(os.path.join(game.data, "settings.store"))
    result = game.run(["store CURRENT_LEVEL_INDEX"], timeout=60)
    expect(result.returncode == 2, f"exit status {result.returncode}, expected 2:\n{result.stderr}")
    expect("settings.store is a named pipe, not a settings file" in result.stderr, result.stderr)


def case_second_copy(game):
    first = game.start(["store INSTALLED", "wait 3600"])
    try:
        wait_for_line(first.stdout, "INSTALLED=")
        second = game.run(["store INSTALLED"])
        expect(second.returncode == 2, f"exit status {second.returncode}, expected 2:\n{second.stderr}")
        expected = (f"tilecrest: the data folder {game.data} is in use by another running copy of the game")
        expect(expected in second.stderr.splitlines(), f"no line {expected!r}:\n{second.stderr}")
    finally:
        first.kill()
        first.wait()
    # The lock went with the killed process.
    after = game.run(["store INSTALLED"])
    expect(after.returncode == 0 and "INSTALLED=" in after.stdout, f"blocked after a kill:\n{after.stderr}")


# --- signals ---


def case_signals(game):
    def waiting():
        return ["--script", game.script(["store INSTALLED", "wait 3600"])]

    # SIGHUP is a closed terminal; SIGPIPE sent by another process is a request to stop as well.
    runs = [
        ("script", signal.SIGTERM, waiting(), "INSTALLED="),
        ("monkey", signal.SIGINT, ["--monkey", "200000"], "monkey:"),
        ("hangup", signal.SIGHUP, waiting(), "INSTALLED="),
        ("pipe", signal.SIGPIPE, waiting(), "INSTALLED="),
    ]
    for name, number, extra, ready in runs:
        process = subprocess.Popen(game.command(extra, os.path.join(game.data, name)), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, errors="replace")
        wait_for_line(process.stdout, ready)
        process.send_signal(number)
        try:
            _, errors = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            raise CaseFailed(f"the {name} run went on after signal {number}")
        expect(process.returncode == 128 + number,
               f"the {name} run exited {process.returncode}, expected {128 + number}:\n{errors}")
        expect(f"stopped by signal {int(number)}" in errors, errors)


def case_broken_pipe(game):
    """Standard output a pipe nobody reads (`tilecrest ... | true`): the writes fail, play goes on to
    its end and saves."""
    reader, writer = os.pipe()
    os.close(reader)
    lines = ["store INSTALLED", "wait 0.5", "set-store CURRENT_LEVEL_INDEX 7", "store CURRENT_LEVEL_INDEX",
             "wait 0.5"]
    process = subprocess.Popen(game.command(["--script", game.script(lines)]), stdout=writer,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    os.close(writer)
    _, errors = process.communicate(timeout=120)
    expect(process.returncode == 0, f"exit status {process.returncode}, expected 0:\n{errors}")
    expect(read_store(game.data)["CURRENT_LEVEL_INDEX"] == "7", "the value set after the first output is lost")


def case_closed_standard_error(game):
    """Started with standard error closed: the log lines go nowhere, not into a file the game opens."""
    process = subprocess.run(["sh", "-c", 'exec "$@" 2>&-', "sh"] + game.command(
        ["--script", game.script(["store INSTALLED"])]), capture_output=False, stdout=subprocess.PIPE,
        text=True, timeout=120)
    expect(process.returncode == 0, f"exit status {process.returncode}, expected 0")
    for name in sorted(os.listdir(game.data)):
        path = os.path.join(game.data, name)
        if name != "settings.store":
            expect(os.path.getsize(path) == 0, f"{name} holds {os.path.getsize(path)} bytes of log lines")
    expect("INSTALLED" in read_store(game.data), "no store written")


def case_lock_file_link(game):
    """A lock file planted as a symbolic link is not followed: the start stops with one line."""
    os.makedirs(game.data)
    target = os.path.join(game.folder, "made-through-the-link")
    lock = os.path.join(game.data, "tilecrest.lock")
    os.symlink(target, lock)
    result = game.run(["store INSTALLED"])
    expect(result.returncode == 2, f"exit status {result.returncode}, expected 2:\n{result.stderr}")
    expected = f"tilecrest: cannot lock the data folder {game.data}: {lock} is a symbolic link"
    expect(expected in result.stderr.splitlines(), f"no line {expected!r}:\n{result.stderr}")
    expect(not os.path.lexists(target), "the link was followed")


def case_no_home(game):
    """An account the system does not list, HOME unset: the data goes beside the working folder, with a
    line saying so; with the working folder deleted too, one line and status 2."""
    setpriv = shutil.which("setpriv")
    if os.geteuid() != 0 or not setpriv:
        raise CaseSkipped("needs root and setpriv to run as an account without a home folder")
    unlisted = 54321
    user = [setpriv, f"--reuid={unlisted}", f"--regid={unlisted}", "--clear-groups"]
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("HOME", "TILECREST_DATA_DIR", "XDG_DATA_HOME")}
    environment["MESA_SHADER_CACHE_DISABLE"] = "true"
    os.chmod(game.folder, 0o755)
    working = os.path.join(game.folder, "working")
    os.makedirs(working)
    os.chown(working, unlisted, unlisted)
    script = game.script(["store INSTALLED"])
    command = user + [game.binary, "--headless", "--size", "64x96", "--script", script]

    beside = subprocess.run(command, cwd=working, env=environment, capture_output=True, text=True, timeout=120)
    expect(beside.returncode == 0, f"exit status {beside.returncode}, expected 0:\n{beside.stderr}")
    data = os.path.join(working, ".tilecrest")
    expect(f"No home folder: keeping saved data in {data}" in beside.stderr, beside.stderr)
    expect("INSTALLED" in read_store(data), "nothing saved beside the working folder")

    gone = os.path.join(game.folder, "gone")
    os.makedirs(gone)

    def enter_and_delete():
        os.chdir(gone)
        os.rmdir(gone)

    result = subprocess.run(command, preexec_fn=enter_and_delete, env=environment, capture_output=True,
                            text=True, timeout=120)
    expect(result.returncode == 2, f"exit status {result.returncode}, expected 2:\n{result.stderr}")
    lines = [line for line in result.stderr.splitlines() if line.startswith("tilecrest:")]
    expect(len(lines) == 1 and "no folder to save games in" in lines[0], f"not one line:\n{result.stderr}")


# --- script files ---


def case_script_files(game):
    for path, reason in [(game.folder, "it is a folder, not a file"), ("/dev/zero", "it is not a regular file")]:
        result = subprocess.run(game.command(["--script", path]), capture_output=True, text=True, timeout=60)
        expect(result.returncode == 2, f"{path}: exit status {result.returncode}, expected 2:\n{result.stderr}")
        expect(f"tilecrest: cannot use the script {path}: {reason}" in result.stderr, result.stderr)

    with open(os.path.join(game.folder, "bom.script"), "w", encoding="utf-8-sig") as f:
        f.write("store INSTALLED\nquit\n")
    result = subprocess.run(game.command(["--script", os.path.join(game.folder, "bom.script")]),
                            capture_output=True, text=True, timeout=60)
    expect(result.returncode == 0 and "INSTALLED=" in result.stdout, f"a script with a BOM:\n{result.stderr}")

    bad = os.path.join(game.folder, "bad.script")
    with open(bad, "wb") as f:
        f.write(b"wait 0\n\x1b]0;owned\x07" + b"x" * 5000 + b"\n")
    result = subprocess.run(game.command(["--script", bad]), capture_output=True, timeout=60)
    line = result.stderr.decode("utf-8", "replace").strip().splitlines()[-1]
    expect(result.returncode == 1, f"exit status {result.returncode} for a bad line")
    expect(line.startswith(f"{bad}: line 2: unknown command \"\\x1b]0;owned\\x07xxx"), line)
    expect(len(line) < len(bad) + 140 and "\x1b" not in line, f"the quote is not short and escaped: {line!r}")


# --- content ---


class Assets:
    """A copy of the content folder made of links to the real one, but for the files a case breaks."""

    def __init__(self, game):
        self.real = game.assets
        self.root = os.path.join(game.folder, "assets")
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(self.root)
        for name in os.listdir(self.real):
            os.symlink(os.path.join(self.real, name), os.path.join(self.root, name))

    def own(self, relative):
        """Makes `relative` a file of the copy (its folders real folders) and returns its path."""
        parts = relative.split("/")
        for depth in range(1, len(parts)):
            folder = os.path.join(self.root, *parts[:depth])
            if os.path.islink(folder):
                os.unlink(folder)
                os.makedirs(folder)
                real = os.path.join(self.real, *parts[:depth])
                for name in os.listdir(real):
                    os.symlink(os.path.join(real, name), os.path.join(folder, name))
        path = os.path.join(self.root, relative)
        if os.path.islink(path):
            os.unlink(path)
            shutil.copyfile(os.path.join(self.real, relative), path)
        return path


def break_level(level):
    """Ways to break a level, each with the validator's message for it (level 12 in the file)."""
    words, coords = level["words"], level["coords"]
    first, second = words[0], words[1]
    off_board = json.loads(json.dumps(level))
    off_board["coords"][0][0] = [9, 0]
    twice = json.loads(json.dumps(level))
    twice["coords"][1][0] = list(coords[0][0])
    lower = json.loads(json.dumps(level))
    lower["words"][0] = first.lower()
    return [
        (off_board, f"level 12, word {first}: point [9,0] lies outside the"),
        (twice, f"level 12, word {second}: tile [{coords[0][0][0]},{coords[0][0][1]}] is also used by {first}"),
        (lower, f"level 12, word {first.lower()}: is not written in upper-case letters A-Z"),
    ]


def expect_both_refuse(game, assets, validator_args, game_line, validator_line):
    """The game refuses to start with one line holding `game_line`, and the validator refuses the same
    files with a line holding `validator_line`."""
    result = game.run(extra=["--assets", assets.root, "--monkey", "1"])
    expect(result.returncode == 2, f"the game: exit status {result.returncode}, expected 2:\n{result.stderr}")
    lines = [line for line in result.stderr.splitlines() if game_line in line]
    expect(len(lines) == 1, f"the game said {len(lines)} lines with {game_line!r}:\n{result.stderr}")
    checked = subprocess.run([sys.executable, game.validator] + validator_args, capture_output=True, text=True)
    expect(checked.returncode == 1, f"the validator accepted it:\n{checked.stdout}")
    expect(any(validator_line in line for line in checked.stdout.splitlines()),
           f"the validator lacks {validator_line!r}:\n{checked.stdout}")


def case_content_levels(game):
    with open(os.path.join(game.assets, "json", "level_en.json"), encoding="utf-8") as f:
        levels = json.load(f)
    for broken, message in break_level(levels[11]):
        assets = Assets(game)
        path = assets.own("json/level_en.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(levels[:11] + [broken] + levels[12:], f)
        expect_both_refuse(game, assets, ["--levels", path], f"level file {path}: {message}", message)


def case_content_word_lists(game):
    cases = [
        ("dic/Common.txt", None, "word list dic/Common.txt is missing", "Common.txt: cannot be read"),
        ("dic/Common.txt", b"ab\nxy\n", ": has no word of 3 to 9 letters", "Common.txt: has no words of length"),
        ("dic/US.txt", b"cat\nDog\n", ': line 2: "Dog" is not a word of lower-case letters a-z',
         "US.txt line 2: 'Dog' is not a word of lower-case letters a-z"),
    ]
    for relative, text, game_line, validator_line in cases:
        assets = Assets(game)
        path = assets.own(relative)
        if text is None:
            os.remove(path)
        else:
            with open(path, "wb") as f:
                f.write(text)
        option = "--common" if relative.endswith("Common.txt") else "--full"
        expect_both_refuse(game, assets, [option, path], game_line, validator_line)


def case_content_sprite_sheet(game):
    sheet = "res/HD/sprite.plist"  # the art a 640 x 960 frame uses
    with open(os.path.join(game.assets, sheet), encoding="utf-8") as f:
        text = f.read()
    bad_entry = "<key>spare.png</key><dict><key>frame</key><string>{{0,0},{0,0}}</string></dict>"
    where = f"Sprite sheet {sheet}"
    cases = [
        ("", f"{where} is malformed", "HD/sprite.plist: cannot be read as a sheet description"),
        (text[: len(text) // 2], f"{where} is malformed", "HD/sprite.plist: cannot be read as a sheet description"),
        (text.replace("<key>hand_icon.png<", "<key>hand.png<"), f"{where}: has no frame hand_icon.png",
         "HD/sprite.plist: has no frame hand_icon.png"),
        (text.replace("<key>frames</key>\n    <dict>", "<key>frames</key>\n    <dict>" + bad_entry, 1),
         f'{where} is malformed: bad frame "spare.png"',
         "HD/sprite.plist: frame spare.png has no frame rectangle of a positive size"),
    ]
    for broken, game_line, validator_line in cases:
        expect(broken != text, "the case did not change the sheet")
        assets = Assets(game)
        with open(assets.own(sheet), "w", encoding="utf-8") as f:
            f.write(broken)
        expect_both_refuse(game, assets, ["--assets", assets.root], game_line, validator_line)


CASES = {name[len("case_"):]: function for name, function in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--validator", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    try:
        CASES[args.case](Game(args, args.case))
    except CaseSkipped as reason:
        print(f"{args.case}: skipped: {reason}")
        return SKIPPED
    except CaseFailed as failure:
        print(f"{args.case}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
