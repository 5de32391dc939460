// Linked before the game's code in the browser build (--pre-js). The preferences store's folder
// lives on the browser's IndexedDB: it is read back before the game starts, and copied there
// after each save (BrowserStorage.cpp asks for it). The folder's name is BROWSER_STORAGE_FOLDER
// of BrowserStorage.h.
(function () {
  var FOLDER = '/persistent';
  var state = Module['browserStorage'] = {
    requested: 0,  // copies asked for by the game
    copied: 0,     // the requests the last finished copy covered
    running: false,
    again: false,
    failure: null, // the last copy's error, null once one succeeds again
    copy: function () {
      state.requested++;
      if (state.running) {
        state.again = true;
        return;
      }
      state.running = true;
      var covers = state.requested;
      FS.syncfs(false, function (error) {
        state.running = false;
        if (error) {
          // Said once per run of failures: the game goes on, its progress kept in memory.
          if (!state.failure) console.error('Preferences: cannot copy the store to the browser\'s storage (' + error + '); progress is kept until the page closes');
          state.failure = String(error);
        } else {
          if (state.failure) console.log('Preferences: the store reaches the browser\'s storage again');
          state.failure = null;
          state.copied = covers;
        }
        if (state.again) {
          state.again = false;
          state.requested--;  // the copy below is the one already asked for
          state.copy();
        }
      });
    },
    // True when every save so far has reached the browser's storage.
    settled: function () { return !state.running && state.copied === state.requested; },
  };
  if (!Module['preRun']) Module['preRun'] = [];
  else if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    FS.mkdirTree(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('browser-storage');
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window may refuse it) the game still runs, from
      // an empty store.
      if (error) console.error('Preferences: cannot read the saved progress from the browser\'s storage (' + error + '); starting without it');
      removeRunDependency('browser-storage');
    });
  });
})();
