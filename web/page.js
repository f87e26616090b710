// The page around the game: the loading bar, the checks for what the game needs, the saved
// progress in the browser's storage, full screen at the first touch, and the offline copy.
// tools/web/play sets window.khanaPlay before this runs, to play an automation script:
//   { arguments: [...flags of the game...], files: { "path/of/script.play": "text" } }
(function () {
  "use strict";
  const play = window.khanaPlay || null;
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  function stop(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
    if (play && play.ended) play.ended(2, text);
  }

  // A throwaway canvas: asking the game's own for a context now would fix its settings.
  function hasWebGL() {
    try {
      const c = document.createElement("canvas");
      return !!(c.getContext("webgl2") || c.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    stop("Khana Kitchen needs a newer browser: this one cannot run WebAssembly. Please update it, or try another browser.");
    return;
  }
  if (!hasWebGL()) {
    stop("Khana Kitchen needs WebGL to draw, and this browser has it switched off or missing. Please switch on hardware acceleration, or try another browser.");
    return;
  }

  // The saved progress: /data in memory, copied to IndexedDB after every commit, when the page
  // is hidden and when it goes. One copy at a time; asks meanwhile make one more.
  let copying = false, again = false, waiting = [];
  function keepData(done) {
    if (done) waiting.push(done);
    if (copying) { again = true; return; }
    copying = true;
    const these = waiting;
    waiting = [];
    Module.FS.syncfs(false, function (err) {
      if (err) console.error("khana: cannot keep the saved progress: " + err);
      copying = false;
      these.forEach(function (f) { f(); });
      if (again) { again = false; keepData(); }
    });
  }

  function setBar(part) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, part)) * 100) + "%";
  }

  const Module = {
    canvas: canvas,
    arguments: play ? play.arguments : [],
    print: function (text) { if (play && play.out) play.out(text); else console.log(text); },
    printErr: function (text) { if (play && play.err) play.err(text); else console.error(text); },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) setBar(0.1 + 0.85 * (Number(m[1]) / Number(m[2])));
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir("/data");
      FS.mount(Module.IDBFS, {}, "/data");
      Module.addRunDependency("khana-data");
      FS.syncfs(true, function (err) {
        if (err) console.error("khana: cannot read the saved progress: " + err);
        Module.removeRunDependency("khana-data");
      });
      if (play && play.files) {
        FS.mkdir("/play");
        for (const path of Object.keys(play.files)) {
          const full = path.startsWith("/") ? path : "/play/" + path;
          const parts = full.split("/").slice(1, -1);
          let dir = "";
          for (const p of parts) {
            dir += "/" + p;
            try { FS.mkdir(dir); } catch (e) { /* there already */ }
          }
          FS.writeFile(full, play.files[path]);
        }
        FS.chdir("/play");
      }
    }],
    onRuntimeInitialized: function () {
      setBar(1);
      loading.hidden = true;
      setTimeout(function () { Module.callMain(Module.arguments); }, 0);
    },
    onAbort: function (what) {
      stop("Khana Kitchen stopped: " + what);
    },
    khanaKeepData: function () { keepData(); },
    khanaEnded: function (status) {
      keepData(function () { if (play && play.ended) play.ended(status); });
    },
  };
  window.Module = Module;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module.FS) keepData();
  });
  window.addEventListener("pagehide", function () { if (Module.FS) keepData(); });

  // No long-press menu, no pinch zoom, no scrolling, no selection.
  for (const kind of ["contextmenu", "gesturestart", "selectstart", "dragstart"])
    document.addEventListener(kind, function (e) { e.preventDefault(); });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });

  // The first touch asks for full screen and landscape where the browser allows it; the same
  // touch lets the sound start (SDL resumes the audio on it).
  function firstTouch() {
    document.removeEventListener("pointerdown", firstTouch, true);
    if (play) return;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(function () { /* not allowed here: the page plays in the window */ });
    }
  }
  document.addEventListener("pointerdown", firstTouch, true);


  setBar(0.05);
  // Both scripts come at once and run in this order: the files' loader first, then the game.
  function startGame() {
    for (const src of ["game.data.js", "khana.js"]) {
      const s = document.createElement("script");
      s.src = src;
      s.async = false;
      s.onerror = function () { stop("Khana Kitchen could not be loaded. Please check the connection and open the page again."); };
      document.body.appendChild(s);
    }
  }

  // The version of the game the offline copy holds, as its worker says (null if it cannot).
  function copyVersion(worker) {
    return new Promise(function (ok) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function (e) { ok(typeof e.data === "string" ? e.data : null); };
      worker.postMessage("version", [channel.port2]);
    });
  }

  // Resolves true once a newer version of the game has taken over the offline copy, false when
  // there is none, the network does not answer in time, or the new one does not come in time (it
  // then takes over for the next visit). The site's version.txt names its version.
  function newVersionTookOver(workers) {
    return new Promise(function (ok) {
      const before = workers.controller;
      let settled = false, timer = 0;
      const settle = function (changed) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        ok(changed);
      };
      const wait = function (ms) { clearTimeout(timer); timer = setTimeout(function () { settle(false); }, ms); };
      workers.addEventListener("controllerchange", function () { settle(true); });
      wait(3000);
      const served = fetch("version.txt", { cache: "no-store" }).then(function (r) { return r.ok ? r.text() : null; });
      Promise.all([copyVersion(before), served]).then(function (v) {
        const kept = v[0], now = v[1] && v[1].trim();
        if (!now || now === kept) return settle(false);
        // A new version: the browser may be fetching it already; this asks too, and waits.
        wait(60000);
        return workers.ready.then(function (r) { return r.update().then(function () { return r; }); }).then(function (r) {
          if (workers.controller !== before) return settle(true);
          const next = r.installing || r.waiting;
          if (next) next.addEventListener("statechange", function () { if (next.state === "redundant") settle(false); });
        });
      }).catch(function () { settle(false); });
    });
  }

  // The offline copy (sw.js): from the second visit on, the game starts without the network. A
  // page that came from the copy first asks whether the game has changed since; if it has, the
  // new version is taken in whole and the page opens again from it, so no visit mixes the two.
  const workers = "serviceWorker" in navigator && !play && location.protocol !== "file:" ? navigator.serviceWorker : null;
  if (workers) workers.register("sw.js").catch(function (e) { console.warn("khana: no offline copy: " + e); });
  if (workers && workers.controller) {
    newVersionTookOver(workers).then(function (changed) {
      if (changed) location.reload(); else startGame();
    });
  } else {
    startGame();
  }
})();
