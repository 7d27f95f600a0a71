// The page around the game: the loading bar, the data folder kept in IndexedDB, the dictionary fetched
// once the first screen is up, and a few readings for the browser test (window.wordseekPage).
"use strict";
(function () {
  const DATA_ROOT = "/home/web_user/.local/share";  // the game's data folder lives under it
  const page = (window.wordseekPage = { start: performance.now(), firstFrameMs: 0, frames: [], synced: 0, lateMs: 0 });
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loader = document.getElementById("loader");
  let fsReady = false, syncing = false, syncAgain = false;

  // One sync at a time; writes that land during one are carried by the next.
  function syncSoon() {
    if (!fsReady) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    setTimeout(() => FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("wordseek: saving to IndexedDB failed", err); else page.synced++;
      if (syncAgain) { syncAgain = false; syncSoon(); }
    }), 0);
  }
  function underData(path) { return typeof path === "string" && path.startsWith(DATA_ROOT + "/"); }

  function firstFrame() {
    page.firstFrameMs = performance.now() - page.start;
    loader.classList.add("done");
    setTimeout(() => loader.remove(), 400);
    // Frame times, for the test and for anyone curious (wordseekPage.frames).
    let last = performance.now();
    function tick(now) {
      page.frames.push(now - last);
      if (page.frames.length > 600) page.frames.shift();
      last = now;
      requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
    // The dictionary and the music (most of the download) come once the first screen is up; the game
    // waits for a file while its name is in Module.lateAssets.
    const s = document.createElement("script");
    s.src = "later.js";
    document.body.appendChild(s);
    const arrived = setInterval(() => {
      Module.lateAssets = Module.lateAssets.filter((n) => !FS.analyzePath("/assets/" + n).exists);
      if (Module.lateAssets.length) return;
      clearInterval(arrived);
      page.lateMs = performance.now() - page.start;
    }, 100);
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    lateAssets: window.wordseekLateAssets.slice(),
    arguments: ["--assets-dir", "/assets"],  // where assets.js unpacks them
    preRun: [function () {
      FS.mkdirTree(DATA_ROOT);
      FS.mount(IDBFS, {}, DATA_ROOT);
      Module.addRunDependency("idbfs");
      FS.syncfs(true, (err) => {
        if (err) console.warn("wordseek: reading IndexedDB failed", err);
        fsReady = true;
        Module.removeRunDependency("idbfs");
      });
      // Every write, removal or rename under the data folder is followed by a save to IndexedDB.
      const after = (name, touches) => {
        const inner = FS[name];
        FS[name] = function () {
          const result = inner.apply(this, arguments);
          if (touches.apply(null, arguments)) syncSoon();
          return result;
        };
      };
      after("write", (stream) => underData(stream.path));
      after("close", (stream) => underData(stream.path));
      after("unlink", (path) => underData(path));
      after("rmdir", (path) => underData(path));
      after("rename", (from, to) => underData(from) || underData(to));
    }],
    postRun: [function () { requestAnimationFrame(() => requestAnimationFrame(firstFrame)); }],
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = Math.min(100, (100 * +m[1]) / +m[2]).toFixed(1) + "%";
      status.textContent = m ? "Loading… " + Math.round((100 * +m[1]) / +m[2]) + "%" : text ? "Loading…" : "";
    },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  };
  // The game's own pages are hidden while the tab is; it also saves what it has.
  document.addEventListener("visibilitychange", () => { if (document.hidden) syncSoon(); });
})();
