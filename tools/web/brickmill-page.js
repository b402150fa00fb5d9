// The page around the game: loading bar, persistent storage, sound unlock,
// touch handling and the result an automated run leaves for tests.
"use strict";
(function () {
  const page = (window.brickmill = {
    startedAt: performance.now(),
    firstFrameMs: null,    // page load to the game's first frame
    frames: [],            // recent frame intervals (ms)
    steps: [],             // recent times the game's frame itself took on the page's thread (ms)
    log: [],               // the game's log lines
    result: null,          // {exitCode, prefs, failure} once the game ended
  });
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");

  function showNotice(text, seconds) {
    notice.textContent = text;
    notice.style.display = "block";
    if (seconds) setTimeout(() => (notice.style.display = "none"), seconds * 1000);
  }

  function keepLine(line) {
    page.log.push(line);
    if (page.log.length > 20000) page.log.splice(0, 5000);
  }

  // The data folder lives in memory and is copied to IndexedDB a moment after
  // each store commit and whenever the page is hidden. IndexedDB writes the
  // copy in one transaction: a closed tab keeps the previous copy whole.
  const storage = {
    persistent: false,
    timer: null,
    running: null,
    again: false,
    changed() {
      if (!this.persistent || this.timer) return;
      this.timer = setTimeout(() => { this.timer = null; this.sync(); }, 300);
    },
    sync() {
      if (!this.persistent) return Promise.resolve();
      if (this.running) { this.again = true; return this.running; }
      this.running = new Promise((resolve) => {
        FS.syncfs(false, (error) => {
          if (error) console.warn("store: copying to the browser's storage failed", error);
          resolve();
        });
      }).then(() => {
        this.running = null;
        if (this.again) { this.again = false; return this.sync(); }
      });
      return this.running;
    },
    flushNow() {
      if (this.timer) { clearTimeout(this.timer); this.timer = null; }
      try { if (Module._brickmill_store_flush) Module._brickmill_store_flush(); } catch (e) { /* runtime gone */ }
      return this.sync();
    },
  };

  function mountData() {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined") return refuse("no IndexedDB");
    try { FS.mount(IDBFS, {}, "/data"); } catch (e) { return refuse(e); }
    Module.addRunDependency("brickmill-data");
    FS.syncfs(true, (error) => {
      if (error) {
        // Nothing was read: the folder stays in memory only.
        FS.unmount("/data");
        refuse(error);
      } else {
        storage.persistent = true;
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      }
      Module.removeRunDependency("brickmill-data");
    });
  }

  function refuse(why) {
    console.warn("store: the browser refuses persistent storage:", why);
    showNotice("This browser keeps no saved games here (private mode?): progress lasts until the page closes.", 8);
  }

  // The bar counts the code (brickmill.wasm) and the packed assets
  // (brickmill.data) together.
  const parts = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = parts.wasm[0] + parts.data[0];
    const total = parts.wasm[1] + parts.data[1];
    if (!total) return;
    fill.style.width = Math.min(100, Math.round((100 * done) / total)) + "%";
    status.textContent = "Downloading… " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
  }
  function setProgress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m) {
      parts.data = [Number(m[1]), Number(m[2])];
      showProgress();
    } else if (text) {
      status.textContent = text;
    }
  }

  // The code is fetched with its progress shown, then compiled.
  function instantiateWasm(imports, ready) {
    fetch("brickmill.wasm")
      .then((response) => {
        if (!response.ok) throw new Error("brickmill.wasm: HTTP " + response.status);
        parts.wasm[1] = Number(response.headers.get("Content-Length") || 0);
        if (!response.body || !parts.wasm[1]) return response.arrayBuffer();
        const reader = response.body.getReader();
        const chunks = [];
        const pump = () => reader.read().then((step) => {
          if (step.done) return new Blob(chunks).arrayBuffer();
          chunks.push(step.value);
          parts.wasm[0] += step.value.length;
          showProgress();
          return pump();
        });
        return pump();
      })
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => ready(result.instance, result.module))
      .catch((error) => {
        status.textContent = "The game could not load: " + error.message;
      });
    return {};
  }

  let lastFrame = 0;
  let stepStart = 0;
  window.Module = {
    canvas,
    arguments: [],
    preRun: [mountData],
    instantiateWasm,
    print(text) { keepLine(text); console.log(text); },
    printErr(text) { keepLine(text); console.warn(text); },
    setStatus(text) { if (text) setProgress(text); },
    monitorRunDependencies(left) {
      if (left === 0) { fill.style.width = "100%"; status.textContent = "Starting…"; }
    },
    preMainLoop() { stepStart = performance.now(); },
    postMainLoop() {
      const now = performance.now();
      page.steps.push(now - stepStart);
      if (page.steps.length > 600) page.steps.shift();
      if (page.firstFrameMs === null) {
        page.firstFrameMs = now;
        loading.style.display = "none";
        pictureButton.style.display = "block";
      } else {
        page.frames.push(now - lastFrame);
        if (page.frames.length > 600) page.frames.shift();
      }
      lastFrame = now;
    },
    onAbort(what) {
      status.textContent = "The game stopped: " + what;
      loading.style.display = "flex";
    },
    brickmillStorage: storage,
    // The game ended: the store is copied out first, so a reload finds it.
    brickmillFinished(exitCode, prefs) {
      const failure = page.log.filter((l) => /^script: .*failed/.test(l) || /^script: .*:\d+: /.test(l));
      storage.flushNow().then(() => {
        page.result = { exitCode, prefs, failure: failure.join("\n") };
        const out = document.getElementById("result");
        out.textContent = JSON.stringify(page.result, null, 1);
        document.documentElement.dataset.result = exitCode === 0 ? "pass" : "fail";
      });
    },
  };

  // Browsers keep sound off until the player touches the page.
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume().catch(() => {});
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, unlockSound, true);

  // The page never scrolls, zooms or opens a dropped file under the player.
  const stop = (e) => e.preventDefault();
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop);
  document.addEventListener("dblclick", stop);
  window.addEventListener("dragover", stop);

  // A picture of the player's own (dropped on the page or chosen with the
  // button) becomes a custom level: its bytes go to the game.
  const pictureButton = document.getElementById("picture");
  const pictureFile = document.getElementById("picture-file");
  function openPicture(file) {
    if (!file || !Module._brickmill_open_picture) return;
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const data = Module._malloc(bytes.length || 1);
      Module.HEAPU8.set(bytes, data);
      const nameLength = Module.lengthBytesUTF8(file.name) + 1;
      const name = Module._malloc(nameLength);
      Module.stringToUTF8(file.name, name, nameLength);
      Module._brickmill_open_picture(data, bytes.length, name);  // copies both
      Module._free(data);
      Module._free(name);
    }, (error) => showNotice("That file could not be read: " + error.message, 5));
  }
  window.addEventListener("drop", (e) => {
    e.preventDefault();
    openPicture(e.dataTransfer && e.dataTransfer.files[0]);
  });
  pictureButton.addEventListener("click", () => pictureFile.click());
  pictureFile.addEventListener("change", () => {
    openPicture(pictureFile.files[0]);
    pictureFile.value = "";
    canvas.focus();
  });
  canvas.addEventListener("pointerdown", () => canvas.focus());

  window.addEventListener("pagehide", () => storage.flushNow());
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") storage.flushNow(); });
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    showNotice("The graphics stopped (WebGL context lost); reload the page to play on.");
  });
})();
