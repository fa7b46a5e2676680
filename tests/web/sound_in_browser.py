#!/usr/bin/python3
"""The page's sound in headless Chromium: the audio context that the first touch makes is suspended once
nothing has played for a while (a running one keeps the browser's audio service busy on a still screen),
and the next sound resumes it and plays at once; then it rests again.

    sound_in_browser.py --site build/web/site [--chromium PATH] [--levels LEVEL_FILE]

Plays the players' page (its clock is the real one). Exits 0 when all held, 1 when anything failed.
"""

import argparse
import asyncio
import json
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "level-play"))

import devtools  # noqa: E402
import expand_scenario  # noqa: E402
import play_in_browser  # noqa: E402

VIEWPORT = play_in_browser.Viewport("412x915@2.625")
LEVEL = 156
# The page rests its context after 2 s of quiet; a busy machine may be slow to run the timer.
REST_TIMEOUT = 8.0
# Home's buttons pop in before they take a press; home slides away and the level comes in.
HOME_SETTLES_SECONDS = 3.0
LEVEL_OPENS_SECONDS = 3.0

# Keeps the page's audio contexts, each state they went through, and every sound started with the state
# of its context at that moment.
RECORD_SOUND = """
(function () {
  var Context = window.AudioContext;
  if (!Context) return;
  window.soundRecord = { contexts: [], states: [], starts: [] };
  window.AudioContext = function () {
    var context = new Context();
    window.soundRecord.contexts.push(context);
    window.soundRecord.states.push(context.state);
    context.addEventListener('statechange', function () { window.soundRecord.states.push(context.state); });
    return context;
  };
  window.AudioContext.prototype = Context.prototype;
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    window.soundRecord.starts.push(this.context.state);
    return start.apply(this, arguments);
  };
})();
"""

STATE = "window.soundRecord.contexts.length ? window.soundRecord.contexts[0].state : 'none'"


class CheckFailed(Exception):
    pass


async def until(page, expression, wanted, what, timeout):
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        value = await page.evaluate(expression)
        if value == wanted:
            return
        await asyncio.sleep(0.05)
    raise CheckFailed("%s: %r after %.0f s (record: %s)" %
                      (what, value, timeout, await page.evaluate("JSON.stringify(window.soundRecord)")))


async def check(browser, server, levels):
    page = await browser.new_page()
    try:
        await page.send("Page.enable")
        await page.send("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_SOUND})
        await play_in_browser.emulate_phone(page, VIEWPORT)
        await page.send("Page.navigate", {"url": "http://127.0.0.1:%d/index.html" % server.server_port})
        player = play_in_browser.Player(page, VIEWPORT, tempfile.gettempdir(), server)
        await player.wait_for_first_frame()
        if await page.evaluate("!window.soundRecord"):
            raise CheckFailed("this browser has no AudioContext")
        await asyncio.sleep(HOME_SETTLES_SECONDS)

        # The first touch makes the context and runs it; with nothing more to play, it rests.
        script = ["set-store SHOW_HELP 0", "set-store CURRENT_LEVEL_INDEX %d" % (LEVEL - 1), "tap play-level"]
        await player.run(expand_scenario.expand(script, levels, VIEWPORT.size)[0][0])
        await until(page, STATE, "running", "the context after the first touch", REST_TIMEOUT)
        await asyncio.sleep(LEVEL_OPENS_SECONDS)
        await until(page, STATE, "suspended", "the context left quiet", REST_TIMEOUT)

        # A trace sounds every tile at once: the first tile's sound, while the finger is still down (no
        # gesture has ended to resume anything), starts on the resting context and runs it again.
        starts = await page.evaluate("window.soundRecord.starts.length")
        lines, _ = expand_scenario.expand(["trace %d 0" % LEVEL], levels, VIEWPORT.size)[0]
        await player.run(lines[:1])
        await until(page, STATE, "running", "the context once the first tile sounded", 2.0)
        await player.run(lines[1:])
        started = await page.evaluate("window.soundRecord.starts.slice(%d)" % starts)
        # A word has three tiles at least, each with its sound, and then the found word's.
        if len(started) < 4:
            raise CheckFailed("the trace started %d sounds (%s)" % (len(started), started))

        # And it rests again.
        await until(page, STATE, "suspended", "the context left quiet after the trace", REST_TIMEOUT)
        states = await page.evaluate("window.soundRecord.states")
        print("sound: %d contexts, states %s, %d sounds started" %
              (await page.evaluate("window.soundRecord.contexts.length"), " ".join(states),
               await page.evaluate("window.soundRecord.starts.length")))
        if await page.evaluate("window.soundRecord.contexts.length") != 1:
            raise CheckFailed("the page made more than one audio context")
    finally:
        await page.close()


async def main_async(options):
    with open(options.levels, encoding="utf-8") as f:
        levels = json.load(f)
    server = play_in_browser.serve(options.site)
    browser = devtools.Browser(options.chromium)
    await browser.start()
    try:
        await check(browser, server, levels)
    except (CheckFailed, play_in_browser.ScenarioFailed) as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        await browser.stop()
        server.shutdown()
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True, help="the built players' page")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--levels", default=os.path.join(ROOT, "assets", "json", "level_en.json"))
    sys.exit(asyncio.run(main_async(parser.parse_args())))


if __name__ == "__main__":
    main()
