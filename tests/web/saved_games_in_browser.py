#!/usr/bin/python3
"""The browser's saved games when the browser gets in the way, in headless Chromium: two tabs of the game
on one origin, a storage quota that refuses a write, the site's data cleared while the page is open, and
test hooks in the page a player gets.

    saved_games_in_browser.py --site build/web/site --test-site build/web/site-test [--chromium PATH] CASE

Exits 0 when the case passed, 1 when it failed.
"""

import argparse
import asyncio
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import devtools  # noqa: E402
import play_in_browser  # noqa: E402

TIMEOUT = 60.0
# Reads the page's own record of the store file from IndexedDB, as the next visit will.
READ_RECORD = """new Promise(function (done) {
  var request = indexedDB.open('/data');
  request.onsuccess = function () {
    var db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done(null); }
    var get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/settings.store');
    get.onsuccess = function () {
      db.close();
      done(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
    get.onerror = function () { db.close(); done(null); };
  };
  request.onerror = function () { done(null); };
})"""


class CaseFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CaseFailed(message)


class Tab:
    def __init__(self, page):
        self.page = page

    @classmethod
    async def open(cls, browser, url, beside=None):
        page = await browser.new_page(beside.page if beside else None)
        await page.send("Runtime.enable")
        await page.send("Page.enable")
        await page.send("Emulation.setDeviceMetricsOverride",
                        {"width": 412, "height": 915, "deviceScaleFactor": 1, "mobile": True})
        await page.send("Page.navigate", {"url": url})
        return cls(page)

    async def until(self, expression, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = await self.page.evaluate(expression)
            if value:
                return value
            await asyncio.sleep(0.05)
        raise CaseFailed("%s: not within %d s" % (what, timeout))

    async def playing(self):
        """Waits until the game has read the saved games and finished its launch (its first frame comes
        before, while they are read)."""
        await self.until("typeof Module === 'object' && (Module.failure ? 'failed' : Module.launchFinished)",
                         "the game's launch")
        failure = await self.page.evaluate("Module.failure || ''")
        expect(not failure, "the page says: " + failure)

    async def started(self):
        return await self.page.evaluate("typeof Module === 'object' && !!Module.launchFinished")

    async def cover_text(self):
        return await self.page.evaluate(
            "(function () { var e = document.getElementById('elsewhere');"
            " return e && e.style.display !== 'none' ? e.textContent : ''; })()")

    async def band(self):
        return await self.page.evaluate(
            "(function () { var b = document.getElementById('band');"
            " return b && b.style.display !== 'none' ? b.textContent : ''; })()")

    async def set_store(self, key, value):
        """Sets a stored value as play would (the store writes its file, which is copied to IndexedDB),
        and waits until the copy has ended, however it ended."""
        await self.page.evaluate("Module.ccall('tilecrest_store_set', null, ['string', 'string'], [%r, %r])"
                                 % (key, value))
        await self.until("!Module.storeSaving", "the copy to IndexedDB ending", timeout=30)

    async def record(self):
        """The stored values as the browser keeps them for the next visit."""
        text = await self.page.evaluate(READ_RECORD)
        return play_in_browser.parse_store(text) if text is not None else {}

    async def reload(self):
        await self.page.send("Page.reload", {"ignoreCache": False})
        await asyncio.sleep(0.2)
        await self.playing()

    async def stored(self):
        text = await self.page.evaluate("FS.readFile('/data/settings.store', { encoding: 'utf8' })")
        return play_in_browser.parse_store(text)


async def case_two_tabs(browser, urls):
    """One tab plays; a second says the game is open in another tab and offers to play there, which
    hands the saved games over once the first has saved, and the first never writes again."""
    first = await Tab.open(browser, urls["test"])
    await first.playing()
    second = await Tab.open(browser, urls["test"], beside=first)
    await second.until("(function () { var e = document.getElementById('play-here'); return !!e; })()",
                       "the second tab's offer to play there")
    expect("open in another tab" in await second.cover_text(), "the second tab does not say why it waits")
    await asyncio.sleep(1.0)
    expect(not await second.started(), "the second tab started a game beside the first")

    await first.set_store("CURRENT_LEVEL_INDEX", "5")
    await second.page.evaluate("document.getElementById('play-here').click()")
    await second.playing()
    expect((await second.stored()).get("CURRENT_LEVEL_INDEX") == "5", "the second tab did not get the first's save")
    expect("now open in another tab" in await first.cover_text(), "the first tab does not say it stopped")

    # A late write of the first tab reaches nothing; the second tab's writes are kept.
    await first.page.evaluate("Module.ccall('tilecrest_store_set', null, ['string', 'string'],"
                              " ['CURRENT_LEVEL_INDEX', '0'])")
    await second.set_store("CURRENT_XP_COUNT", "9")
    await asyncio.sleep(0.5)
    kept = await second.record()
    expect(kept.get("CURRENT_LEVEL_INDEX") == "5" and kept.get("CURRENT_XP_COUNT") == "9",
           "the browser keeps %s" % kept)

    # A third tab waits while the second plays, and plays the second's game once it is closed.
    third = await Tab.open(browser, urls["test"], beside=first)
    await third.until("!!document.getElementById('play-here')", "the third tab's offer")
    await second.page.close()
    await third.playing()
    stored = await third.stored()
    expect(stored.get("CURRENT_LEVEL_INDEX") == "5" and stored.get("CURRENT_XP_COUNT") == "9",
           "the third tab found %s" % stored)
    await third.page.close()
    await first.page.close()


# The browser refuses a write for quota by aborting its transaction with a QuotaExceededError when it
# commits. Chromium's DevTools cannot lower an origin's quota here, so the page's transactions are made to
# end that way while `refuseWrites` is set.
REFUSE_FOR_QUOTA = """(function () {
  window.refuseWrites = true;
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode) {
    var started = transaction.apply(this, arguments);
    if (mode === 'readwrite' && window.refuseWrites) {
      Object.defineProperty(started, 'error',
                            { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
      setTimeout(function () { started.abort(); }, 0);
    }
    return started;
  };
})()"""


async def case_quota(browser, urls):
    """A write the quota refuses is told in the band, does not stall the writes after it, and the next
    write once there is room saves everything."""
    tab = await Tab.open(browser, urls["test"])
    await tab.playing()
    await tab.set_store("CURRENT_LEVEL_INDEX", "3")
    expect((await tab.record()).get("CURRENT_LEVEL_INDEX") == "3", "the first write was not kept")

    await tab.page.evaluate(REFUSE_FOR_QUOTA)
    await tab.set_store("CURRENT_LEVEL_INDEX", "4")
    expect(await tab.page.evaluate("Module.savedGamesProblem") == "QuotaExceededError",
           "the refusal was not seen")
    expect("storage is full" in await tab.band(), "the band says %r" % await tab.band())
    await tab.set_store("CURRENT_XP_COUNT", "2")  # must end, not queue behind the refused one
    expect((await tab.record()).get("CURRENT_LEVEL_INDEX") == "3", "a refused write was kept")

    await tab.page.evaluate("window.refuseWrites = false")
    await tab.set_store("CURRENT_HINT_COUNT", "30")
    kept = await tab.record()
    expect(kept.get("CURRENT_LEVEL_INDEX") == "4" and kept.get("CURRENT_XP_COUNT") == "2"
           and kept.get("CURRENT_HINT_COUNT") == "30", "not everything was written again: %s" % kept)
    await tab.reload()
    expect((await tab.stored()).get("CURRENT_LEVEL_INDEX") == "4", "the reload lost the level")
    await tab.page.close()


async def case_site_data_cleared(browser, urls):
    """The site's data cleared while the page is open: the next write opens the database again and
    writes everything, with no problem to tell."""
    tab = await Tab.open(browser, urls["test"])
    await tab.playing()
    await tab.set_store("CURRENT_LEVEL_INDEX", "3")
    await tab.page.send("Storage.clearDataForOrigin", {"origin": urls["origin"], "storageTypes": "indexeddb"})
    expect(await tab.record() == {}, "the site's data was not cleared")
    await tab.set_store("CURRENT_XP_COUNT", "7")
    expect(await tab.page.evaluate("Module.savedGamesProblem || ''") == "", "the write after the clearing failed")
    kept = await tab.record()
    expect(kept.get("CURRENT_LEVEL_INDEX") == "3" and kept.get("CURRENT_XP_COUNT") == "7" and "INSTALLED" in kept,
           "not everything was written again: %s" % kept)
    await tab.reload()
    expect((await tab.stored()).get("CURRENT_XP_COUNT") == "7", "the reload lost the XP")
    await tab.page.close()


async def case_no_test_hooks(browser, urls):
    """The page a player gets has no test hooks: a link with ?clock=script&seed=3 plays as any other,
    its splash giving way to home; the tests' own page keeps its clock still."""
    for name, clock_runs in (("site", True), ("test", False)):
        tab = await Tab.open(browser, urls[name] + "?clock=script&seed=3")
        await tab.playing()
        await asyncio.sleep(0.3)
        splash = await tab.page.send("Page.captureScreenshot", {"format": "png"})
        await asyncio.sleep(3.5)
        later = await tab.page.send("Page.captureScreenshot", {"format": "png"})
        moved = splash["data"] != later["data"]
        expect(moved == clock_runs, "%s page: the splash %s" % (name, "stays" if clock_runs else "moved on"))
        hooked = await tab.page.evaluate("typeof Module.clockAllowance !== 'undefined'")
        expect(hooked != clock_runs, "%s page: scripted clock %s" % (name, "on" if hooked else "off"))
        await tab.page.close()
    with open(os.path.join(urls["site_folder"], "tilecrest.js"), encoding="utf-8") as f:
        script = f.read()
    expect("clock=script" not in script and "seed=" not in script, "the player's page reads test hooks")


CASES = {name[len("case_"):]: function for name, function in globals().items() if name.startswith("case_")}


async def main_async(options):
    site = play_in_browser.serve(options.site)
    test_site = play_in_browser.serve(options.test_site)
    urls = {
        "site": "http://127.0.0.1:%d/index.html" % site.server_port,
        "test": "http://127.0.0.1:%d/index.html" % test_site.server_port,
        "origin": "http://127.0.0.1:%d" % test_site.server_port,
        "site_folder": options.site,
    }
    browser = devtools.Browser(options.chromium)
    await browser.start()
    try:
        await CASES[options.case](browser, urls)
    finally:
        await browser.stop()
        site.shutdown()
        test_site.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True, help="the page players get")
    parser.add_argument("--test-site", required=True, help="the browser tests' page")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("case", choices=sorted(CASES))
    options = parser.parse_args()
    try:
        asyncio.run(main_async(options))
    except (CaseFailed, devtools.DevToolsError, asyncio.TimeoutError) as failure:
        print("%s: FAILED: %s" % (options.case, failure))
        return 1
    print("%s: passed" % options.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
