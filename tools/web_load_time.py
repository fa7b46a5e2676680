#!/usr/bin/python3
"""Times the built page (build/web/site by default) from the start of its loading to its first frame in
headless Chromium at a phone's viewport (412 x 915 CSS pixels at device pixel ratio 2.625), each load on
empty browser storage and cache, beside its anchor measured in the same run: a minimal page that makes
a WebGL 1 context on a canvas of the same size and clears it in its first animation frame. Prints the
mean of RUNS loads of each and the ratio.

    web_load_time.py [SITE] [RUNS]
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


async def main_async(site, runs):
    anchor = tempfile.mkdtemp(prefix="tilecrest-anchor-")
    with open(os.path.join(anchor, "index.html"), "w", encoding="utf-8") as f:
        f.write(ANCHOR_PAGE)
    game_server = play_in_browser.serve(site)
    anchor_server = play_in_browser.serve(anchor)
    browser = devtools.Browser()
    await browser.start()
    try:
        game, minimal = [], []
        for _ in range(runs):
            game.append(await first_frame(browser, "http://127.0.0.1:%d/index.html" % game_server.server_port,
                                          "typeof Module === 'object' && Module.firstFrameTime || 0"))
            minimal.append(await first_frame(browser, "http://127.0.0.1:%d/index.html" % anchor_server.server_port,
                                             "window.firstFrameTime || 0"))
    finally:
        await browser.stop()
        game_server.shutdown()
        anchor_server.shutdown()
        shutil.rmtree(anchor, ignore_errors=True)
    game_mean = sum(game) / runs
    minimal_mean = sum(minimal) / runs
    print("first frame at %s, mean of %d loads on empty storage:" % (VIEWPORT.name, runs))
    print("  the game's page: %.0f ms (%s)" % (game_mean, ", ".join("%.0f" % t for t in game)))
    print("  minimal WebGL page: %.0f ms (%s)" % (minimal_mean, ", ".join("%.0f" % t for t in minimal)))
    print("  ratio: %.1fx" % (game_mean / minimal_mean))


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    asyncio.run(main_async(site, runs))


if __name__ == "__main__":
    main()
