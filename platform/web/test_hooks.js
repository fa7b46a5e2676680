// The page's test hooks, linked only into the page the browser tests drive (site-test/): the same
// boards and the same moments of the game as a desktop script, from the page address.
mergeInto(LibraryManager.library, {
  js_page_seed: function () {
    // Fifteen digits at most: every such number is exact in a JavaScript number.
    var found = /[?&]seed=(\d{1,15})(&|$)/.exec(window.location.search);
    return found ? Number(found[1]) : -1;
  },

  js_page_scripted_clock: function () {
    if (!/[?&]clock=script(&|$)/.test(window.location.search)) return 0;
    Module.clockAllowance = 0;
    return 1;
  },

  js_take_clock_allowance: function (seconds) {
    // The test adds to Module.clockAllowance for each of its waits and sees it spent.
    var step = Math.min(seconds, Module.clockAllowance);
    Module.clockAllowance -= step;
    return step;
  },
});
