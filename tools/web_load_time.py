#!/usr/bin/python3
"""Times the built page (build/web/site by default) from the start of its loading to its first frame in
headless Chromium at a phone's viewport (412 x 915 CSS pixels at device pixel ratio 2.625), each load on
empty browser storage and cache, beside its anchor measured in the same run: a minimal page that makes
a WebGL 1 context on a canvas of the same size and clears it in its first animation frame. Prints the
mean of RUNS loads of each (7 unless given) and the ratio. Several sites (a build before a change and
one after) are measured in the same run, one load of each in turn. One load of each page comes first
and is not counted: the browser's own start (its GPU process, its first WebGL context) would otherwise
fall on whichever page is loaded first, and it is neither page's.

    web_load_time.py [SITE...] [RUNS]
"""

import asyncio
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "web"))

import devtools  # noqa: E402
import play_in_browser  # noqa: E402

ANCHOR_PAGE = """<!DOCTYPE html>
<html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; } canvas { width: 100%; height: 100%; display: block; }</style>
</head><body><canvas id="canvas"></canvas><script>
  var canvas = document.getElementById('canvas');
  canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
  canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
  var gl = canvas.getContext('webgl', { alpha: false, stencil: true, antialias: false });
  requestAnimationFrame(function () {
    gl.clearColor(0.45, 0.09, 0.16, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    window.firstFrameTime = performance.now();
  });
</script></body></html>
"""

VIEWPORT = play_in_browser.Viewport("412x915@2.625")


async def first_frame(browser, url, expression):
    page = await browser.new_page()
    try:
        await page.send("Emulation.setDeviceMetricsOverride",
                        {"width": VIEWPORT.width, "height": VIEWPORT.height,
                         "deviceScaleFactor": VIEWPORT.ratio, "mobile": True})
        await page.send("Page.navigate", {"url": url})
        for _ in range(1200):
            value = await page.evaluate(expression)
            if value:
                return value
            await asyncio.sleep(0.05)
        raise SystemExit("no first frame from %s" % url)
    finally:
        await page.close()


GAME_DONE = "typeof Module === 'object' && Module.firstFrameTime || 0"
ANCHOR_DONE = "window.firstFrameTime || 0"


async def main_async(sites, runs):
    anchor = tempfile.mkdtemp(prefix="tilecrest-anchor-")
    with open(os.path.join(anchor, "index.html"), "w", encoding="utf-8") as f:
        f.write(ANCHOR_PAGE)
    pages = [(site, play_in_browser.serve(site), GAME_DONE) for site in sites]
    pages.append(("minimal WebGL page", play_in_browser.serve(anchor), ANCHOR_DONE))
    browser = devtools.Browser()
    await browser.start()
    times = [[] for _ in pages]
    try:
        # One load of each page in turn, so that whatever else the machine does falls on all alike.
        for run in range(runs + 1):
            loads = [await first_frame(browser, "http://127.0.0.1:%d/index.html" % server.server_port, done)
                     for _, server, done in pages]
            if run == 0:
                print("not counted, the browser's first loads: %s"
                      % ", ".join("%s %.0f ms" % (name, t) for (name, _, _), t in zip(pages, loads)))
                continue
            for kept, t in zip(times, loads):
                kept.append(t)
    finally:
        await browser.stop()
        for _, server, _ in pages:
            server.shutdown()
        shutil.rmtree(anchor, ignore_errors=True)
    minimal_mean = sum(times[-1]) / runs
    print("first frame at %s, mean of %d loads on empty storage:" % (VIEWPORT.name, runs))
    for (name, _, _), kept in zip(pages, times):
        mean = sum(kept) / runs
        print("  %s: %.0f ms (%s), %.1fx the minimal page" % (name, mean, ", ".join("%.0f" % t for t in kept),
                                                            mean / minimal_mean))


def main():
    sites = [a for a in sys.argv[1:] if not a.isdigit()] or ["build/web/site"]
    numbers = [a for a in sys.argv[1:] if a.isdigit()]
    runs = int(numbers[0]) if numbers else 7
    asyncio.run(main_async(sites, runs))


if __name__ == "__main__":
    main()
