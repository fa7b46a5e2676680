#!/usr/bin/python3
"""Plays end-to-end scenarios in the browser build, by touch, in headless Chromium.

The scenarios are those of the desktop's end-to-end tests (tests/e2e/level-play/expand_scenario.py
expands them for the frame size of each viewport), played on the real page over the DevTools protocol:
touches go in as the browser's own touch events, stored values are read from the page's saved-games
file, a "restart" reloads the page (after its saved games reached IndexedDB), and every viewport starts
with empty browser storage. Two commands more than the desktop's: "shot-mid-trace PATH" takes the next
trace's screenshot with the finger still down on its last tile, and "offline" waits until the service
worker controls the page (its files copied) and cuts the network, so later reloads come from the copies.
"resize-page WxH@DPR" gives the page another viewport (no taps until "resize-page back" restores the
scenario's), and "expect-art CLASS" waits until the game draws that class's art (SD, HD or HDR), whose
files the page must have fetched by then.
A few more for what only the page shows: "expect-notice TEXT" waits for the page's notice band to show
TEXT, "no-new-tabs" makes the browser refuse to open tabs, as a pop-up blocker does, and "#axe" (a
scenario's "axe") checks the page with axe-core (--axe), failing on a violation of serious or critical
impact and writing the report beside the screenshots. "key NAME" presses a key by the desktop runner's
(SDL's) name. What the page's live region was given to say is read back as the desktop runner logs
it ("[info] Announced: TEXT"), so a scenario's expect-output lines hold for both.
Each run waits for the game's launch to finish (the store is open then) before its first command. The
first run of each viewport also fails when the loading screen's bar is not full at the first frame,
when the art of another class than the screen's was fetched by the launch's end, or when any file was fetched from
the server more than once by the time the service worker controls the page: its offline copies are
made from what the visit fetched.

    play_in_browser.py --site build/web/site --out DIR [--desktop RUNNER] [--viewport WxH@DPR ...]
                       [--safe-area TOP,RIGHT,BOTTOM,LEFT] SCENARIO...

--safe-area gives the screen a notch and rounded corners: insets in CSS pixels that the page must keep
the game out of (the canvas, and so every button, lies inside them).

With --desktop, the desktop runner then plays the same scenario at the same frame size (both seeded
alike) and every screenshot is held against its frame (desktop_frames.py says how).

Prints one line per viewport and run, with its time to the first frame; exits 1 when anything fails.
"""

import argparse
import asyncio
import collections
import functools
import http.server
import json
import math
import os
import re
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "level-play"))

import desktop_frames  # noqa: E402
import devtools  # noqa: E402
import expand_scenario  # noqa: E402

# Phones held upright at their own pixel density, and a tablet.
VIEWPORTS = ["412x915@2.625", "390x844@3", "768x1024@2"]
LOAD_TIMEOUT = 60.0


class ScenarioFailed(Exception):
    pass


def art_class(frame_height):
    """The art class the game picks for a frame this many pixels high."""
    return "HDR" if frame_height > 1024 else "HD" if frame_height > 512 else "SD"


def art_fetched(server):
    """The art classes whose files the server has given out."""
    with server.fetches_lock:
        return sorted({path.split("/")[3] for path in server.fetches if path.startswith("/assets/res/")})


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass

    def do_GET(self):
        with self.server.fetches_lock:
            self.server.fetches[urllib.parse.urlsplit(self.path).path] += 1
        super().do_GET()


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    server.fetches = collections.Counter()  # path -> GET requests served
    server.fetches_lock = threading.Lock()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def parse_store(text):
    """The store file's entries (see engine/platform/KeyValueStore.h for the format)."""
    lines = text.split("\n")
    if not lines or lines[0] != "tilecrest-store 1":
        raise ScenarioFailed("the saved-games file does not start with its header: %r" % text[:40])
    entries = {}
    for line in lines[1:]:
        if not line:
            continue
        key, value, target, escaped = [], [], None, False
        target = key
        for c in line:
            if escaped:
                target.append({"n": "\n"}.get(c, c))
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == "=" and target is key:
                target = value
            else:
                target.append(c)
        entries["".join(key)] = "".join(value)
    return entries


class Viewport:
    def __init__(self, text, safe_area=(0, 0, 0, 0)):
        found = re.fullmatch(r"(\d+)x(\d+)@([\d.]+)", text)
        if not found:
            raise SystemExit("bad viewport %s (WxH@DPR)" % text)
        self.name = text
        self.width, self.height, self.ratio = int(found.group(1)), int(found.group(2)), float(found.group(3))
        self.top, self.right, self.bottom, self.left = safe_area
        # The canvas fills the safe area, sized as the page sizes it: CSS pixels times the device pixel
        # ratio, rounded.
        self.frame_w = int(round((self.width - self.left - self.right) * self.ratio))
        self.frame_h = int(round((self.height - self.top - self.bottom) * self.ratio))
        self.screen = expand_scenario.Screen(self.frame_w, self.frame_h)

    @property
    def size(self):
        return "%dx%d" % (self.frame_w, self.frame_h)

    def css_point(self, x, y):
        """CSS pixels of a point given in design points of the visible area, origin bottom-left. The
        visible area fills the frame or, for a shape the game does not stretch to, is centred between
        bars, on whole pixels."""
        scale = min(self.frame_w / self.screen.w, self.frame_h / self.screen.h)
        left = math.floor((self.frame_w - min(self.frame_w, round(self.screen.w * scale))) / 2)
        bottom = math.floor((self.frame_h - min(self.frame_h, round(self.screen.h * scale))) / 2)
        return (self.left + (left + x * scale) / self.ratio,
                self.top + (self.frame_h - bottom - y * scale) / self.ratio)


async def emulate_phone(page, viewport):
    """Shows `page` as a phone of `viewport` shows it: its size and pixel ratio, its safe area when it has
    one, and touches rather than a mouse."""
    await page.send("Emulation.setDeviceMetricsOverride",
                    {"width": viewport.width, "height": viewport.height, "deviceScaleFactor": viewport.ratio,
                     "mobile": True})
    if (viewport.top, viewport.right, viewport.bottom, viewport.left) != (0, 0, 0, 0):
        insets = {"top": viewport.top, "right": viewport.right, "bottom": viewport.bottom, "left": viewport.left}
        await page.send("Emulation.setSafeAreaInsetsOverride",
                        {"insets": dict(insets, **{side + "Max": value for side, value in insets.items()})})
    await page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

class Player:
    def __init__(self, page, viewport, out, server):
        self.page = page
        self.viewport = viewport
        self.out = out
        self.server = server
        self.output = []
        self.shot_at_lift = None
        self.last_point = None
        self.axe = None

    async def wait_for_first_frame(self):
        """Milliseconds from the start of the page's loading to its first frame drawn."""
        deadline = time.monotonic() + LOAD_TIMEOUT
        while time.monotonic() < deadline:
            state = await self.page.evaluate(
                "typeof Module === 'object' ? [Module.firstFrameTime || 0, Module.failure || ''] : [0, '']")
            if state[1]:
                raise ScenarioFailed("the page says: " + state[1])
            if state[0]:
                return state[0]
            await asyncio.sleep(0.05)
        raise ScenarioFailed("no frame drawn within %d s" % LOAD_TIMEOUT)

    async def check_canvas_place(self):
        """The canvas must fill the safe area: nothing of the game under a notch or a rounded corner."""
        rect = await self.page.evaluate(
            "(function () { var r = Module.canvas.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        v = self.viewport
        wanted = [v.left, v.top, v.width - v.left - v.right, v.height - v.top - v.bottom]
        if any(abs(a - b) > 0.5 for a, b in zip(rect, wanted)):
            raise ScenarioFailed("the canvas lies at %s on the page, not in the safe area %s" % (rect, wanted))

    async def set_viewport(self, viewport):
        await self.page.send("Emulation.setDeviceMetricsOverride",
                             {"width": viewport.width, "height": viewport.height,
                              "deviceScaleFactor": viewport.ratio, "mobile": True})

    async def wait_for_art(self, wanted):
        """Waits until the game says it draws the art of class `wanted`, fetched from the server."""
        deadline = time.monotonic() + 20
        said = "Drawing the %s art" % wanted
        while not any(said in m for m in self.page.console_messages()):
            if time.monotonic() > deadline:
                raise ScenarioFailed("the game does not draw the %s art after 20 s (fetched: %s)"
                                     % (wanted, art_fetched(self.server)))
            await asyncio.sleep(0.05)
        if wanted not in art_fetched(self.server):
            raise ScenarioFailed("the game draws the %s art, never fetched" % wanted)

    async def wait_for_service_worker(self):
        deadline = time.monotonic() + 30
        while not await self.page.evaluate("!!(navigator.serviceWorker && navigator.serviceWorker.controller)"):
            if time.monotonic() > deadline:
                raise ScenarioFailed("no service worker controls the page after 30 s")
            await asyncio.sleep(0.1)

    async def wait_for_launch(self):
        """The launch finishes after the first frame, once the saved games are read and the rest of the
        start's files (the art among them) are in place."""
        deadline = time.monotonic() + LOAD_TIMEOUT
        while time.monotonic() < deadline:
            state = await self.page.evaluate("[!!Module.launchFinished, Module.failure || '']")
            if state[1]:
                raise ScenarioFailed("the page says: " + state[1])
            if state[0]:
                return
            await asyncio.sleep(0.05)
        raise ScenarioFailed("the launch did not finish within %d s" % LOAD_TIMEOUT)

    async def wait_for_saved_games(self):
        deadline = time.monotonic() + 20
        while await self.page.evaluate("!!Module.storeSaving"):
            if time.monotonic() > deadline:
                raise ScenarioFailed("the saved games did not reach IndexedDB within 20 s")
            await asyncio.sleep(0.05)

    async def wait(self, seconds):
        """Lets `seconds` of the game's time pass. The page runs on the scripted clock, whose time moves
        only by what a wait grants, as a desktop script's does: touches take no game time, a slow or
        busy machine plays the same game as a fast one, only later, and screenshots show the moment the
        desktop's do."""
        await self.page.evaluate("Module.clockAllowance += %r" % seconds)
        deadline = time.monotonic() + 10 + 20 * seconds
        while await self.page.evaluate("Module.clockAllowance") > 0:
            if time.monotonic() > deadline:
                raise ScenarioFailed("the game's clock did not advance %.2f s in time" % seconds)
            await asyncio.sleep(0.02)

    async def stored(self):
        text = await self.page.evaluate(
            "(function () { try { return FS.readFile('/data/settings.store', { encoding: 'utf8' }); }"
            " catch (e) { return null; } })()")
        return parse_store(text) if text is not None else {}

    async def touch(self, kind, x, y):
        css_x, css_y = self.viewport.css_point(x, y)
        # Browsers send no touchmove that does not move: a repeated point (the scripts give each tile
        # two moves) goes one CSS pixel aside, as a finger resting on a tile still wobbles.
        if kind == "touchMove" and (css_x, css_y) == self.last_point:
            css_x += 1.0
        self.last_point = (css_x, css_y)
        points = [] if kind == "touchEnd" else [{"x": css_x, "y": css_y, "id": 1, "radiusX": 4, "radiusY": 4}]
        await self.page.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    async def key(self, name):
        """A key pressed and let go, by SDL's name ("Shift+" before it for Shift), as a keyboard gives it."""
        shift = name.startswith("Shift+") and len(name) > len("Shift+")
        name = name[len("Shift+"):] if shift else name
        named = {"Return": ("Enter", "Enter", 13), "Tab": ("Tab", "Tab", 9), "Space": (" ", "Space", 32),
                 "Backspace": ("Backspace", "Backspace", 8), "Escape": ("Escape", "Escape", 27),
                 "Up": ("ArrowUp", "ArrowUp", 38), "Down": ("ArrowDown", "ArrowDown", 40),
                 "Left": ("ArrowLeft", "ArrowLeft", 37), "Right": ("ArrowRight", "ArrowRight", 39),
                 "?": ("?", "Slash", 191)}
        if name in named:
            key, code, virtual = named[name]
        elif len(name) == 1 and name.isalpha():
            key, code, virtual = name.lower(), "Key" + name.upper(), ord(name.upper())
        else:
            raise ScenarioFailed("no key named %s" % name)
        modifiers = 8 if shift or name == "?" else 0
        text = key if len(key) == 1 else ("\r" if key == "Enter" else "")
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": virtual, "modifiers": modifiers}
        if text:
            down["text"] = text
        await self.page.send("Input.dispatchKeyEvent", down)
        await self.page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                        "windowsVirtualKeyCode": virtual, "modifiers": modifiers})
        # One frame of the game after each key, as a typist gives them.
        await self.page.evaluate("new Promise(function (done) { requestAnimationFrame(done); })")

    async def check_with_axe(self, number):
        if not self.axe:
            raise ScenarioFailed("no axe-core given (--axe)")
        with open(self.axe, encoding="utf-8") as f:
            await self.page.evaluate(f.read() + ";0")
        found = json.loads(await self.page.evaluate(
            "axe.run(document).then(function (result) { return JSON.stringify(result); })"))
        os.makedirs(self.out, exist_ok=True)
        report = os.path.join(self.out, "axe-%s-%d.json" % (self.viewport.name, number))
        with open(report, "w", encoding="utf-8") as f:
            json.dump(found, f, indent=1)
        summary = ["%s (%s, %d)" % (v["id"], v["impact"], len(v["nodes"])) for v in found["violations"]]
        print("%s: axe-core %s: %d rules passed, violations: %s" % (
            self.viewport.name, found.get("testEngine", {}).get("version", "?"), len(found["passes"]),
            ", ".join(summary) or "none"))
        bad = [v["id"] for v in found["violations"] if v["impact"] in ("serious", "critical")]
        if bad:
            raise ScenarioFailed("axe-core finds serious or critical violations: %s (%s)" % (", ".join(bad), report))

    async def run(self, lines):
        self.output = []
        expectations = []
        for number, line in enumerate(lines, 1):
            words = line.split()
            if not words:
                continue
            if words[0] == "#expect-output":
                expectations.append(line.split(None, 1)[1])
                continue
            if words[0] == "#axe":
                try:
                    await self.check_with_axe(number)
                except ScenarioFailed as failure:
                    raise ScenarioFailed("line %d (axe): %s" % (number, failure)) from None
                continue
            if words[0].startswith("#"):
                continue
            command, rest = words[0], line.split(None, 1)[1] if len(words) > 1 else ""
            try:
                if not await self.play(command, words[1:], rest):
                    break
            except ScenarioFailed as failure:
                raise ScenarioFailed("line %d (%s): %s" % (number, line, failure)) from None
        said = await self.page.evaluate("JSON.stringify(Module.announcements || [])")
        self.output += ["[info] Announced: " + text for text in json.loads(said)]
        for pattern in expectations:
            if not any(re.search(pattern, text) for text in self.output):
                raise ScenarioFailed("no output line matches %s; output: %s" % (pattern, self.output))

    async def play(self, command, args, rest):
        if command == "wait":
            await self.wait(float(args[0]))
        elif command in ("down", "move", "up"):
            x, y = float(args[0]), float(args[1])
            if command == "up" and self.shot_at_lift:
                await self.touch("touchMove", x, y)
                await self.wait(0.3)
                await self.page.screenshot(os.path.join(self.out, self.shot_at_lift))
                self.shot_at_lift = None
            await self.touch({"down": "touchStart", "move": "touchMove", "up": "touchEnd"}[command], x, y)
            # One frame of the game between touch events, as a finger gives them.
            await self.page.evaluate("new Promise(function (done) { requestAnimationFrame(done); })")
        elif command == "shot":
            await self.page.screenshot(os.path.join(self.out, rest))
        elif command == "shot-mid-trace":
            self.shot_at_lift = rest
        elif command == "store":
            entries = await self.stored()
            self.output.append("%s=%s" % (rest, entries[rest]) if rest in entries else "%s (missing)" % rest)
        elif command == "expect-store":
            key, _, value = rest.partition(" ")
            entries = await self.stored()
            if entries.get(key) != value:
                raise ScenarioFailed("expected %s=%s, found %s" % (key, value, entries.get(key, "(missing)")))
        elif command == "set-store":
            key, _, value = rest.partition(" ")
            await self.page.evaluate("Module.ccall('tilecrest_store_set', null, ['string', 'string'], %s)"
                                     % repr([key, value]).replace("'", '"'))
        elif command == "key":
            await self.key(rest)
        elif command == "verdict":
            verdict = await self.page.evaluate("Module.ccall('tilecrest_verdict', 'string', [], [])")
            self.output.append("VERDICT=%s" % verdict)
        elif command == "back":
            for kind in ("keyDown", "keyUp"):
                await self.page.send("Input.dispatchKeyEvent", {"type": kind, "key": "Escape", "code": "Escape",
                                                                "windowsVirtualKeyCode": 27})
        elif command == "expect-notice":
            deadline = time.monotonic() + 5
            shown = None
            while time.monotonic() < deadline:
                shown = await self.page.evaluate(
                    "(function () { var band = document.getElementById('band');"
                    " return band.style.display === 'none' ? null : band.textContent; })()")
                if shown == rest:
                    # Taken: the next expectation needs a notice of its own.
                    await self.page.evaluate("document.getElementById('band').textContent = ''")
                    break
                await asyncio.sleep(0.05)
            else:
                raise ScenarioFailed("the page's notice shows %r" % shown)
        elif command == "resize-page":
            await self.set_viewport(self.viewport if rest == "back" else Viewport(rest))
        elif command == "expect-art":
            await self.wait_for_art(rest)
        elif command == "no-new-tabs":
            await self.page.evaluate("window.open = function () { return null; }")
        elif command == "offline":
            await self.wait_for_service_worker()
            await self.page.send("Network.enable")
            await self.page.send("Network.emulateNetworkConditions",
                                 {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        elif command == "quit":
            return False
        else:
            raise ScenarioFailed("the browser cannot play %s" % command)
        return True


def compare_with_desktop(runner, runs, viewport, out):
    """Plays the same runs with the desktop runner at the viewport's frame size and holds every
    screenshot of the browser against the desktop's."""
    work = os.path.join(out, "desktop", viewport.size)
    shots = desktop_frames.play(runner, runs, viewport.size, work)
    worst = []
    for name in sorted(os.listdir(shots)):
        off = desktop_frames.off_blocks(os.path.join(out, name), os.path.join(shots, name))
        if off is None:
            raise ScenarioFailed("%s is not the size of the desktop's frame" % name)
        worst.append("%s %.1f%%" % (name, 100 * off))
        if off > desktop_frames.MAX_OFF_BLOCKS:
            raise ScenarioFailed("%s differs from the desktop's frame (%s) in %.1f%% of its blocks"
                                 % (name, os.path.join(shots, name), 100 * off))
    print("%s: against the desktop's frames, blocks off: %s" % (viewport.name, ", ".join(worst)))


async def play_viewport(browser, server, url, viewport, name, runs, out, axe=None):
    page = await browser.new_page()
    try:
        await page.send("Runtime.enable")
        await page.send("Page.enable")
        await emulate_phone(page, viewport)
        player = Player(page, viewport, out, server)
        player.axe = axe
        for index, (lines, expectations) in enumerate(runs, 1):
            if index == 1:
                await page.send("Page.navigate", {"url": url})
            else:
                await player.wait_for_saved_games()
                await page.send("Page.reload", {"ignoreCache": False})
                await asyncio.sleep(0.2)
            first_frame = await player.wait_for_first_frame()
            await player.check_canvas_place()
            if index == 1:
                # The loading screen's bar counts the bytes fetched: full when the game starts.
                filled = await page.evaluate("(function () { var bar = document.getElementById('bar');"
                                             " return bar ? bar.getAttribute('aria-valuenow') : 'no bar'; })()")
                if filled != "100":
                    raise ScenarioFailed("the loading bar stood at %s%% at the first frame" % filled)
            # The store opens once the launch has finished: a run's commands may set stored values.
            await player.wait_for_launch()
            if index == 1:
                # Only the art of the screen's class, on a first visit.
                if art_fetched(server) != [art_class(viewport.frame_h)]:
                    raise ScenarioFailed("the first visit fetched the art of %s, its screen takes %s"
                                         % (art_fetched(server), art_class(viewport.frame_h)))
            await player.run(["#expect-output " + e for e in expectations] + lines)
            errors = [m for m in page.console_messages() if "[error]" in m or "Cannot keep" in m]
            if errors:
                raise ScenarioFailed("errors on the console: %s" % errors)
            if index == 1:
                await player.wait_for_service_worker()
                # The browser asks for its icons again at times of its own, past its own cache: the
                # worker answers them from its cache.
                await page.evaluate("(function () { var icons = ['icon-192.png', 'icon-512.png'];"
                                    " function ask() { return Promise.all(icons.map(function (icon) {"
                                    " return fetch(icon, { cache: 'no-cache' }); })); }"
                                    " return ask().then(ask).then(function () { return true; }); })()")
                with server.fetches_lock:
                    twice = sorted("%s (%d times)" % (path, n) for path, n in server.fetches.items() if n > 1)
                if twice:
                    raise ScenarioFailed("fetched more than once on the first visit: %s" % ", ".join(twice))
            print("%s %s (frame %s): run %d of %d passed, first frame %.0f ms"
                  % (name, viewport.name, viewport.size, index, len(runs), first_frame))
    finally:
        await page.close()


async def main_async(options):
    with open(options.levels, encoding="utf-8") as f:
        levels = json.load(f)
    server = serve(options.site)
    # Seeded as the desktop's runs are, so both deal the same custom boards, and on the scripted clock.
    url = "http://127.0.0.1:%d/index.html?seed=%d&clock=script" % (server.server_port, desktop_frames.SEED)
    browser = devtools.Browser(options.chromium)
    failures = 0
    await browser.start()
    try:
        for scenario in options.scenarios:
            for text in options.viewport or VIEWPORTS:
                viewport = Viewport(text, options.safe_area)
                with open(scenario, encoding="utf-8") as f:
                    runs = expand_scenario.expand(f.read().splitlines(), levels, viewport.size)
                try:
                    with server.fetches_lock:
                        server.fetches.clear()
                    await play_viewport(browser, server, url, viewport, os.path.basename(scenario), runs, options.out,
                                        options.axe)
                    if options.desktop:
                        compare_with_desktop(options.desktop, runs, viewport, options.out)
                except (ScenarioFailed, RuntimeError, devtools.DevToolsError, asyncio.TimeoutError) as failure:
                    failures += 1
                    print("%s %s: FAILED: %s" % (os.path.basename(scenario), viewport.name, failure))
    finally:
        await browser.stop()
        server.shutdown()
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True, help="the built page's folder")
    parser.add_argument("--out", required=True, help="where screenshots go")
    parser.add_argument("--levels", default=os.path.join(ROOT, "assets", "json", "level_en.json"))
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--desktop", help="the desktop runner: hold every screenshot against its frame")
    parser.add_argument("--axe", help="axe-core's axe.min.js, for the scenarios' axe checks")
    parser.add_argument("--viewport", action="append", help="WxH@DPR (CSS pixels); default: %s" % VIEWPORTS)
    parser.add_argument("--safe-area", default="0,0,0,0", help="TOP,RIGHT,BOTTOM,LEFT insets in CSS pixels")
    parser.add_argument("scenarios", nargs="+")
    options = parser.parse_args()
    try:
        options.safe_area = tuple(int(v) for v in options.safe_area.split(","))
        if len(options.safe_area) != 4:
            raise ValueError
    except ValueError:
        parser.error("--safe-area needs four whole numbers, TOP,RIGHT,BOTTOM,LEFT")
    if options.desktop and not os.access(options.desktop, os.X_OK):
        parser.error("no desktop runner at %s: build the ci preset's tilecrest (tools/run-web-tests.sh does)"
                     % options.desktop)
    failures = asyncio.run(main_async(options))
    print("browser scenarios: %s" % ("all passed" if failures == 0 else "%d failed" % failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
