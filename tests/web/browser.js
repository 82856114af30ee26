// Headless Chromium driven through its DevTools protocol, for the browser tests and the bench.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

// The chromium on PATH, or the one LC_CHROMIUM names.
function chromiumPath() {
  if (process.env.LC_CHROMIUM) return process.env.LC_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error("no chromium on PATH (tools/web/install-deps.sh installs it)");
}

// Headless Chromium with a new empty profile; the closed network here refuses what it would
// fetch on its own, so all of that is off, and no name but the test server's is looked up (a
// page the game opens elsewhere, such as its store page, fails at once and sends nothing).
// Its sound plays without the player's input, unless `soundWaitsForInput` asks for a
// phone's rule: no sound before the player's first touch, click or key.
async function launch({ soundWaitsForInput = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lunarcrew-chromium-"));
  const autoplay = soundWaitsForInput ? "document-user-activation-required"
                                      : "no-user-gesture-required";
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                "--autoplay-policy=" + autoplay, "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true, args, ignoreDefaultArgs: ["--user-data-dir"], timeout: 60000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Every console line of `page`, and a way to wait for one that contains `text`.
function consoleOf(page) {
  const lines = [];
  const waiting = [];
  page.on("console", (m) => {
    const line = { type: m.type(), text: m.text() };
    lines.push(line);
    for (const w of waiting.slice()) if (line.text.includes(w.text)) { w.resolve(line); waiting.splice(waiting.indexOf(w), 1); }
  });
  page.on("pageerror", (e) => lines.push({ type: "error", text: "page error: " + (e.stack || e.message) }));
  return {
    lines,
    errors: () => lines.filter((l) => l.type === "error"),
    waitFor(text, ms = 60000) {
      const seen = lines.find((l) => l.text.includes(text));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = { text, resolve: (line) => { clearTimeout(timer); resolve(line); } };
        waiting.push(w);
        const timer = setTimeout(() => reject(new Error("no console line with \"" + text + "\" in " + ms + " ms; last lines:\n" +
          lines.slice(-15).map((l) => "  " + l.type + ": " + l.text).join("\n"))), ms);
        timer.unref();
      });
    },
  };
}

module.exports = { launch, consoleOf };
