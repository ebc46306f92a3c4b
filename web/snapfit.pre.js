// Runs inside the game's module, before main(): the store's folder lives in IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  // main() waits until the saved progress is read in.
  addRunDependency('snapfit-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('snapfit: saved progress could not be read (' + err + '); starting fresh');
    removeRunDependency('snapfit-store');
  });
});

// The game calls this after every durable write. IndexedDB gets the folder in one transaction
// (the old file or the new, never half); one sync runs at a time, and a write during a sync
// asks for one more, so the last write always reaches the database.
(function () {
  var running = false, again = false;
  function sync() {
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('snapfit: progress could not be saved to the browser (' + err + ')');
      if (again) {
        again = false;
        sync();
      }
    });
  }
  Module.snapfitPersistStore = function () {
    if (running) again = true;
    else sync();
  };
  // True while a write has not reached IndexedDB yet.
  Module.snapfitStoreBusy = function () { return running || again; };
})();

// Frames the game has stepped so far.
Module.snapfitFrames = function () { return Module.ccall('snapfit_frames', 'number', [], []); };

// Where the game's scripts would touch, in the page's CSS pixels (as touches report them):
// {x, y}, or null when there is no such place. Used by the page's tests to play by touch.
Module.snapfitLocate = function (at, dx, dy) {
  var out = _malloc(8);
  try {
    var ok = Module.ccall('snapfit_locate', 'number', ['string', 'number', 'number', 'number'], [at, dx || 0, dy || 0, out]);
    if (!ok) return null;
    var canvas = Module.canvas, box = canvas.getBoundingClientRect();
    var px = HEAPF32[out >> 2], py = HEAPF32[(out >> 2) + 1];
    return {
      x: box.left + px * box.width / canvas.width,
      y: box.top + (canvas.height - py) * box.height / canvas.height,
    };
  } finally {
    _free(out);
  }
};
