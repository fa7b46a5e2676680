#!/usr/bin/python3
"""Measures a still level in the built page (build/web/site by default) as percent of a core: in
headless Chromium at a phone's viewport, level 156 is opened from home by touch and then left alone;
the CPU time of all the browser's processes (from /proc) over SECONDS (20 by default) is counted, by
process kind, with the animation frames and the WebGL draws the page asked for meanwhile. Beside it, in
the same browser and run, the anchor: a page that makes a WebGL 1 context on a canvas of the same size,
clears it once and then does nothing. The two are measured in turn, ROUNDS times (3 by default), each
on a page of its own; prints every round, then the median and the spread of each and their difference.

Nothing is measured before the browser has run for BROWSER_SETTLE_SECONDS: about 20 s after it starts,
Chromium animates its own (headless) toolbar once, which costs its GPU process half a second of CPU
whatever page is open, and the renderers of its own UI (shown apart, "browser's own UI") collect their
garbage for a while after; either would land in whichever page's window it falls.

    web_still_level.py [--rounds N] [SITE] [SECONDS] [SHOT.png]

SHOT, when given, is a screenshot of the level as the last round measured it, to see that the level is
what was left alone.
"""

import argparse
import asyncio
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "level-play"))

import devtools  # noqa: E402
import expand_scenario  # noqa: E402
import play_in_browser  # noqa: E402
import web_load_time  # noqa: E402

# 0-based: the level the desktop figures use too.
LEVEL_INDEX = 155
SETTLE_SECONDS = 4.0
BROWSER_SETTLE_SECONDS = 45.0

# Counts the animation-frame callbacks the page asks for, so a loop that does not sleep shows itself.
COUNT_FRAMES = """
(function () {
  var ask = window.requestAnimationFrame.bind(window);
  window.animationFramesAsked = 0;
  window.requestAnimationFrame = function (callback) {
    window.animationFramesAsked += 1;
    return ask(callback);
  };
  // And the WebGL calls that draw: a frame drawn on a still screen shows here.
  window.webglDrawCalls = 0;
  ['clear', 'drawArrays', 'drawElements'].forEach(function (name) {
    var call = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function () {
      window.webglDrawCalls += 1;
      return call.apply(this, arguments);
    };
  });
})();
"""

TICKS = os.sysconf("SC_CLK_TCK")


def process_tree(root):
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name, encoding="utf-8") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(name))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo += children.get(pid, [])
    return tree


def cpu_seconds(pids):
    """CPU time so far of each live process of `pids`, by pid."""
    times = {}
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid, encoding="utf-8") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # utime and stime, the 14th and 15th fields of the line.
        times[pid] = (int(fields[11]) + int(fields[12])) / TICKS
    return times


def process_kind(pid):
    """The kind of Chromium process, as its --type (and a utility's sub-type) names it."""
    try:
        with open("/proc/%d/cmdline" % pid, encoding="utf-8", errors="replace") as f:
            # Chromium rewrites its command line as one string of spaced words.
            arguments = f.read().replace("\0", " ").split()
    except OSError:
        return "gone"
    kind = [a.split("=", 1)[1] for a in arguments if a.startswith(("--type=", "--utility-sub-type="))]
    # The browser's own toolbar and menus are web pages too, each in a renderer of its own.
    if "--top-chrome-webui" in arguments:
        kind.append("(browser's own UI)")
    return " ".join(kind) if kind else "browser"


async def measure(browser, page, seconds, not_before):
    """Percent of a core all the browser's processes used over `seconds`, with the animation frames
    and the WebGL draws the page asked for meanwhile; not begun before the time.monotonic() `not_before`."""
    await asyncio.sleep(max(0.0, not_before - time.monotonic()))
    counted = "[window.animationFramesAsked, window.webglDrawCalls]"
    frames_before, draws_before = await page.evaluate(counted)
    start = cpu_seconds(process_tree(browser.process.pid))
    began = time.monotonic()
    await asyncio.sleep(seconds)
    end = cpu_seconds(process_tree(browser.process.pid))
    elapsed = time.monotonic() - began
    used = sum(t - start.get(pid, 0.0) for pid, t in end.items())
    by_kind = {}
    for pid, t in end.items():
        kind = process_kind(pid)
        by_kind[kind] = by_kind.get(kind, 0.0) + 100.0 * (t - start.get(pid, 0.0)) / elapsed
    frames_after, draws_after = await page.evaluate(counted)
    return 100.0 * used / elapsed, frames_after - frames_before, draws_after - draws_before, by_kind


async def open_page(browser, url):
    page = await browser.new_page()
    await page.send("Page.enable")
    await page.send("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_FRAMES})
    await play_in_browser.emulate_phone(page, web_load_time.VIEWPORT)
    await page.send("Page.navigate", {"url": url})
    return page


async def still_level(browser, server, seconds, not_before, shot):
    page = await open_page(browser, "http://127.0.0.1:%d/index.html" % server.server_port)
    try:
        player = play_in_browser.Player(page, web_load_time.VIEWPORT, tempfile.gettempdir(), server)
        await player.wait_for_first_frame()
        await asyncio.sleep(SETTLE_SECONDS)
        with open(os.path.join(ROOT, "assets", "json", "level_en.json"), encoding="utf-8") as f:
            levels = json.load(f)
        script = ["set-store SHOW_HELP 0", "set-store CURRENT_LEVEL_INDEX %d" % LEVEL_INDEX, "tap play-level"]
        lines, _ = expand_scenario.expand(script, levels, web_load_time.VIEWPORT.size)[0]
        await player.run(lines)
        await asyncio.sleep(SETTLE_SECONDS)
        measured = await measure(browser, page, seconds, not_before)
        if shot:
            await page.screenshot(shot)
        return measured
    finally:
        await page.close()


async def drawn_once(browser, url, seconds, not_before):
    page = await open_page(browser, url)
    try:
        for _ in range(200):
            if await page.evaluate("window.firstFrameTime || 0"):
                break
            await asyncio.sleep(0.05)
        await asyncio.sleep(SETTLE_SECONDS)
        measured = await measure(browser, page, seconds, not_before)
        return measured
    finally:
        await page.close()


def report(name, rounds):
    print("  %s:" % name)
    for number, (percent, frames, draws, by_kind) in enumerate(rounds, 1):
        kinds = ", ".join("%s %.2f%%" % (kind, share)
                          for kind, share in sorted(by_kind.items(), key=lambda item: -item[1]) if share >= 0.05)
        print("    round %d: %.2f%% of a core, %d animation frames asked, %d WebGL draws (%s)" %
              (number, percent, frames, draws, kinds or "nothing"))
    totals = [measured[0] for measured in rounds]
    print("    median %.2f%% of a core (%.2f to %.2f)" % (statistics.median(totals), min(totals), max(totals)))
    return statistics.median(totals)


async def main_async(site, seconds, rounds, shot):
    anchor = tempfile.mkdtemp(prefix="tilecrest-anchor-")
    with open(os.path.join(anchor, "index.html"), "w", encoding="utf-8") as f:
        f.write(web_load_time.ANCHOR_PAGE)
    game_server = play_in_browser.serve(site)
    anchor_server = play_in_browser.serve(anchor)
    browser = devtools.Browser()
    settled = time.monotonic() + BROWSER_SETTLE_SECONDS
    await browser.start()
    games, minimals = [], []
    try:
        for number in range(rounds):
            games.append(await still_level(browser, game_server, seconds, settled,
                                           shot if number == rounds - 1 else None))
            minimals.append(await drawn_once(browser, "http://127.0.0.1:%d/index.html" % anchor_server.server_port,
                                             seconds, settled))
    finally:
        await browser.stop()
        game_server.shutdown()
        anchor_server.shutdown()
        shutil.rmtree(anchor, ignore_errors=True)
    print("a still screen at %s, CPU of all the browser's processes over %.0f s, %d rounds in turn:" %
          (web_load_time.VIEWPORT.name, seconds, rounds))
    game = report("level %d left alone" % (LEVEL_INDEX + 1), games)
    minimal = report("a WebGL page that drew once", minimals)
    print("  difference of the medians: %.2f%% of a core" % (game - minimal))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=3, help="the level and the anchor measured in turn N times")
    parser.add_argument("site", nargs="?", default="build/web/site")
    parser.add_argument("seconds", nargs="?", type=float, default=20.0)
    parser.add_argument("shot", nargs="?")
    options = parser.parse_args()
    asyncio.run(main_async(options.site, options.seconds, max(1, options.rounds), options.shot))


if __name__ == "__main__":
    main()
