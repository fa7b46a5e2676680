// Runs before the game starts: the saved-games folder is kept in IndexedDB and read back first.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-games');
  FS.syncfs(true, function (error) {
    if (error) console.error('Cannot read the saved games kept in this browser: ' + error);
    Module.tilecrestStoreReady = !error;
    removeRunDependency('saved-games');
  });
});
