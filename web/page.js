// The page around the game: the options from the address, the preferences kept in IndexedDB,
// the download's progress, the log in the console, and the service worker.
"use strict";

// ?autoplay, ?scene=N, ?fps=N, ?seed=N and ?ads=MODE, as the command line's options. Nothing
// else in the address reaches the game.
function gameArguments(search) {
  // Every log line goes to the console, where the tests read them.
  const args = ["--verbose", "--prefs", "/prefs/prefs.txt"];
  const numbers = { scene: "--scene", fps: "--fps", seed: "--seed" };
  for (const [key, value] of new URLSearchParams(search)) {
    if (key === "autoplay") {
      // The autoplay runs the frames itself, as fast as it can, from inside its own calls: a
      // page draws only once a call returns, and the page's frames cannot wait for it.
      args.push("--autoplay", "--headless");
    } else if (key in numbers && /^[0-9]{1,10}$/.test(value)) {
      args.push(numbers[key], value);
    } else if (key === "ads" && ["fill", "nofill", "slow"].includes(value)) {
      args.push("--ads", value);
    } else {
      console.warn("lunarcrew: the address option " + key + "=" + value + " is not used");
    }
  }
  return args;
}

const loading = document.getElementById("loading");
const progress = document.getElementById("progress");
const statusLine = document.getElementById("status");

// The bar shows the download of the game's code and of its data package together, each
// weighed by its size (the build writes both into the page), so that it is full only once
// both are in: the code is the larger, and the last to arrive.
const downloaded = { code: 0, data: 0 };
function showDownload() {
  const code = Number(document.body.dataset.codeBytes) || 1;
  const data = Number(document.body.dataset.dataBytes) || 1;
  const done = (code * downloaded.code + data * downloaded.data) / (code + data);
  progress.style.width = Math.min(100, 100 * done) + "%";
}
function showProgress(text) {
  // The data package says "Downloading data... (done/total)".
  const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
  if (m && Number(m[2]) > 0) {
    downloaded.data = Math.min(1, Number(m[1]) / Number(m[2]));
    showDownload();
    statusLine.textContent = "Loading…";
  } else if (text) {
    statusLine.textContent = text.replace("...", "…");
  }
}
function stopped(what) {
  statusLine.textContent = "The game stopped: " + what;
  loading.classList.remove("done");
}
// The game's code, compiled while it downloads (as the game's own loader does), and counted on
// its way for the bar.
function instantiateCounted(imports, receive) {
  const total = Number(document.body.dataset.codeBytes) || 0;
  fetch("lunarcrew.wasm", { credentials: "same-origin" }).then((response) => {
    if (!response.ok) throw new Error("lunarcrew.wasm: " + response.status + " " + response.statusText);
    const reader = response.body.getReader();
    let loaded = 0;
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        loaded += value.byteLength;
        downloaded.code = total > 0 ? Math.min(1, loaded / total) : 0;
        showDownload();
        controller.enqueue(value);
      },
    });
    const code = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
    return WebAssembly.instantiateStreaming(code, imports);
  }).then((result) => receive(result.instance, result.module), (err) => {
    console.error("[error] the game's code could not be loaded: " + err);
    stopped(String(err));
  });
  return {}; // its exports come through `receive`
}

// The preferences folder is kept in IndexedDB. Each write of the game is synced at once; the
// game's files are written whole (a new file renamed over the old), and a sync stores each
// file whole in one transaction, so a tab closed meanwhile keeps the old file or the new one.
const prefsFolder = "/prefs";
let syncing = false;
let syncAgain = false;
function persistFiles() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (err) => {
    syncing = false;
    if (err) console.error("[error] the preferences could not be stored: " + err);
    if (syncAgain) {
      syncAgain = false;
      persistFiles();
    } else if (!err) {
      console.info("lunarcrew: preferences stored");
    }
  });
}

function mountPrefs() {
  FS.mkdir(prefsFolder);
  FS.mount(IDBFS, {}, prefsFolder);
  addRunDependency("prefs");
  FS.syncfs(true, (err) => {
    if (err) console.error("[error] the stored preferences could not be read: " + err);
    removeRunDependency("prefs");
  });
}

// A phone held upright is asked to turn sideways, and the game waits under the picture. A
// narrow window on a desktop (no touch screen) plays as it is.
const upright = matchMedia("(orientation: portrait) and (max-width: 900px) and (pointer: coarse)");
function followTheTurn() {
  document.body.classList.toggle("upright", upright.matches);
  if (Module && Module.calledRun) Module.ccall("lunarcrew_covered", null, ["number"], [upright.matches ? 1 : 0]);
}
followTheTurn();
upright.addEventListener("change", followTheTurn);
function logLine(text) {
  if (text.startsWith("[error]")) console.error(text);
  else if (text.startsWith("[warning]")) console.warn(text);
  else console.log(text);
  if (text === "[info] window: first frame presented") {
    window.lunarcrewFirstFrame = performance.now();
    loading.classList.add("done");
    followTheTurn();
  }
}

// A page's sound may start only in answer to the player's own input, and a touch counts where
// it ends, not where it starts. SDL resumes its audio context on the first touchstart alone,
// which a phone refuses, and then listens no more: every input that may start it tries, for
// as long as the sound is held (a phone may hold it again, for a call).
function startSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state !== "running" && context.state !== "closed") {
    context.resume().catch(() => {});
  }
}
for (const input of ["touchend", "pointerup", "pointerdown", "mousedown", "keydown"]) {
  window.addEventListener(input, startSound, { capture: true, passive: true });
}
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: gameArguments(location.search),
  preRun: [mountPrefs],
  print: logLine,
  printErr: logLine,
  setStatus: showProgress,
  persistFiles: persistFiles,
  onAbort: stopped,
};
if (typeof WebAssembly.instantiateStreaming === "function" && typeof ReadableStream === "function") {
  Module.instantiateWasm = instantiateCounted;
}

if ("serviceWorker" in navigator && window.isSecureContext) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch((err) => {
      console.warn("lunarcrew: no offline copy: " + err);
    });
  });
}
