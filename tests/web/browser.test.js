// The web build in headless Chromium: a first run by touch, a scene played by touch, the
// autoplay, the preferences across a reload, a plain static server, the offline copy, the
// pages that open in a new tab, installing it as an app, and its sound under a phone's rule.
//   node --test tests/web/        (SITE=folder of the site; build-web/site by default)
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { launch, consoleOf } = require("./browser.js");
const { serve } = require("./server.js");
const game = require("./game.js");

const SITE = process.env.SITE || path.join(__dirname, "../../build-web/site");
const SHOTS = process.env.LC_WEB_SHOTS || "";
const LANDSCAPE = { width: 1280, height: 720 };
// A phone on its side: a wider picture than the game's, and three pixels to a CSS pixel.
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true };

// `prepare(page)` runs before the page loads.
async function open(browser, url, viewport = LANDSCAPE, prepare = async () => {}) {
  const page = await browser.newPage();
  await page.setViewport({ hasTouch: true, isMobile: false, ...viewport });
  const log = consoleOf(page);
  await prepare(page);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  return { page, log };
}

async function shot(page, name) {
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, name + ".png") });
}

// A server of the site and a browser of its own (launched with `options`), for the tests of
// one group.
function siteAndBrowser(options) {
  const env = {};
  before(async () => {
    env.site = await serve(SITE);
    env.browser = await launch(options);
  });
  after(async () => {
    await env.browser.close();
    await env.site.close();
  });
  return env;
}

function noErrors(log) {
  assert.deepEqual(log.errors().map((l) => l.text), [], "errors in the console");
}

// Answers the grown-up gate's sum on its keypad, by touch, and gives the tab it opens.
async function passTheGate(browser, page) {
  const question = await game.until("the grown-up gate", async () => {
    const q = await game.object(page, "GateQuestion");
    return q && q.text;
  });
  const words = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const [a, b] = question.match(/What is (\w+) plus (\w+)\?/).slice(1).map((w) => words.indexOf(w));
  const opened = new Promise((resolve) => browser.once("targetcreated", resolve));
  for (const digit of String(a + b)) await game.tap(page, "GateKey" + digit);
  return opened;
}

describe("a first run, and what it leaves for the next", () => {
  const env = siteAndBrowser();
  let page, log;

  test("is served plainly: no isolation headers, no shared memory, and the game runs", async () => {
    const response = await fetch(env.site.url);
    for (const header of ["cross-origin-opener-policy", "cross-origin-embedder-policy"])
      assert.equal(response.headers.get(header), null);
    ({ page, log } = await open(env.browser, env.site.url));
    await log.waitFor("window: first frame presented");
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), false);
    assert.equal(await page.evaluate(() => typeof SharedArrayBuffer), "undefined");
    await shot(page, "splash");
  });

  test("installs as an app: no installability errors, and PNG icons of the sizes it names, one maskable", async () => {
    const devtools = await page.createCDPSession();
    try {
      const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const { data, errors } = await devtools.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.display, "fullscreen");
      assert.equal(manifest.orientation, "landscape");
      const found = [];
      for (const icon of manifest.icons.filter((i) => i.type === "image/png")) {
        const size = await game.read(page, async (src) => {
          const picture = await createImageBitmap(await (await fetch(src)).blob());
          return picture.width + "x" + picture.height;
        }, icon.src);
        assert.equal(size, icon.sizes, icon.src + " is of the size the manifest names");
        found.push(icon.sizes + " " + icon.purpose);
      }
      assert.deepEqual(found.sort(), ["192x192 any", "512x512 any", "512x512 maskable"]);
    } finally {
      await devtools.detach();
    }
  });

  test("the privacy policy opens in a new tab, from the site, past the grown-up gate", async () => {
    await log.waitFor("[info] Start : 0     True");
    await game.tap(page, "PolicyLinkBtn");
    const tab = await (await passTheGate(env.browser, page)).page();
    await game.until("the policy page", async () => (await tab.title()).length > 0, 10000);
    assert.match(tab.url(), /\/assets\/policy\/privacy-policy\.html$/);
    assert.ok(tab.url().startsWith(env.site.url), "the page comes from the game's own site");
    assert.match(await tab.evaluate(() => document.body.innerText), /privacy/i);
    await tab.close();
    await page.bringToFront();
  });

  test("shows the consent panel; Accept by touch, the menu, Play by touch, the news", async () => {
    await log.waitFor("[info] Start : 0     True");
    const panel = await game.object(page, "PolicyPanel");
    assert.ok(panel, "the policy panel shows on a first run");
    await game.sleep(1500); // its pop-in
    await shot(page, "consent");
    await game.tap(page, "PolicyAcceptBtn");
    await log.waitFor("lunarcrew: preferences stored");
    await game.until("the panel to go", async () => !(await game.object(page, "PolicyPanel")));
    await game.tap(page, "PlayBtn");
    await game.untilScene(page, 2);
    await log.waitFor("[info] window: first frame presented");
    await game.sleep(2500);
    await shot(page, "news");
    noErrors(log);
  });

  test("a reload keeps the consent", async () => {
    const reloaded = consoleOf(page);
    await page.reload({ waitUntil: "domcontentloaded" });
    await reloaded.waitFor("[info] Start : 100     True");
    await reloaded.waitFor("[info] initilize");
    await game.untilScene(page, 1);
    log = reloaded;
  });

  test("the star opens the store page in a new tab, through the rating prompt and the grown-up gate", async () => {
    const store = "https://play.google.com/store/apps/details?id=com.moonbeamkids.lunarcrew";
    await game.tap(page, "RateBtn");
    await game.tap(page, "RateButton");
    const target = await passTheGate(env.browser, page);
    // The browser here looks up no name but the test server's: the store's tab shows an
    // error at its address, and nothing leaves the machine.
    await game.until("the store's address in the new tab", async () => target.url() === store, 10000);
    assert.deepEqual((await game.snapshot(page)).web.opened, [store]);
    await (await target.page()).close();
    await page.bringToFront();
    noErrors(log);
  });

  test("a reload with the server stopped still plays, from the service worker", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await game.until("the worker to control the page",
                     () => page.evaluate(() => !!navigator.serviceWorker.controller));
    await env.site.close();
    const offline = consoleOf(page);
    await page.reload({ waitUntil: "domcontentloaded" });
    await offline.waitFor("window: first frame presented");
    await offline.waitFor("[info] initilize");
    await game.tap(page, "PlayBtn", 60000);
    await game.untilScene(page, 2);
    noErrors(offline);
  });
});

describe("played by touch", () => {
  const env = siteAndBrowser();

  test("the boarding on a phone, each tap counted once, up to its next button", async () => {
    const { page, log } = await open(env.browser, env.site.url + "?scene=3&seed=3", PHONE);
    await log.waitFor("window: first frame presented");
    const arrow = async () => {
      const a = await game.object(page, "Arrow");
      return a && a.alpha > 0 ? a.position : null;
    };
    const next = async () => {
      const n = await game.object(page, "NextBtn");
      return n && n.pressable;
    };
    let steps = 0;
    for (;;) {
      const at = await game.until("the arrow or the next button",
                                  async () => (await next()) ? "next" : arrow(), 60000);
      if (at === "next") break;
      // A little below the arrow's tip, as a child touches.
      const point = [at[0], at[1] - 0.65];
      const touch = await game.worldToPage(page, point[0], point[1]);
      // Where the arrow shows an astronaut, carry it to where the arrow shows next.
      let astronaut = null;
      for (let n = 0; n < 4 && !astronaut; ++n) {
        const o = await game.object(page, "Astronuts-" + n);
        if (!o || o.alpha <= 0 || !o.bounds) continue;
        const [x, y, w, h] = o.bounds;
        if (point[0] >= x && point[0] <= x + w && point[1] >= y && point[1] <= y + h)
          astronaut = { grip: [x + w / 2, y + h / 2], position: o.position };
      }
      if (astronaut) {
        // Held by its middle and carried, the arrow shows the stairs: its feet go there.
        const { grip, position } = astronaut;
        await game.drag(page, await game.worldToPage(page, grip[0], grip[1]), async () => {
          const to = await game.until("the arrow at the stairs", async () => {
            const now = await arrow();
            return now && Math.hypot(now[0] - at[0], now[1] - at[1]) > 0.5 ? now : null;
          }, 5000);
          return game.worldToPage(page, to[0] - (position[0] - grip[0]),
                                  to[1] - 0.65 - (position[1] - grip[1]));
        });
      } else {
        await page.touchscreen.tap(touch[0], touch[1]);
      }
      // One touch, one step: a tap counted twice would close the door it opened.
      await game.until("the arrow to move on after one touch", async () => {
        const now = await arrow();
        return !now || Math.hypot(now[0] - at[0], now[1] - at[1]) > 0.5;
      }, 8000);
      assert.ok(++steps < 20, "the boarding takes no more than its steps");
    }
    await shot(page, "boarding");
    await game.tap(page, "NextBtn");
    await game.untilScene(page, 4);
    await game.sleep(2000);
    await shot(page, "flight");
    noErrors(log);
  });
});

describe("away: a hidden tab, a phone held upright", () => {
  const env = siteAndBrowser();
  test("runs no frame while hidden, and plays on from where it was when shown", async () => {
    const { page, log } = await open(env.browser, env.site.url + "?scene=2");
    await log.waitFor("window: first frame presented");
    await game.sleep(1000);
    const other = await env.browser.newPage();
    await other.bringToFront();
    await game.until("the tab to be hidden",
                     async () => (await page.evaluate(() => document.visibilityState)) === "hidden");
    const hidden = await game.time(page);
    await game.sleep(2000);
    assert.equal(await game.time(page), hidden, "no frame runs while the tab is hidden");
    await page.bringToFront();
    await game.until("the game to go on", async () => (await game.time(page)) > hidden);
    await game.sleep(500);
    const later = await game.time(page);
    // Half a second of play, not the two seconds away as well.
    assert.ok(later - hidden < 1.2, "the time away is not played: " + (later - hidden) + " s");
    noErrors(log);
  });

  test("held upright, it waits under the turn-your-device picture, and plays on when turned", async () => {
    const upright = { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 3, isMobile: true };
    const { page, log } = await open(env.browser, env.site.url + "?scene=2", upright);
    await log.waitFor("window: first frame presented");
    const turnPicture = () => game.read(page, () => getComputedStyle(document.getElementById("turn")).display);
    assert.equal(await turnPicture(), "flex");
    await game.sleep(300);
    const held = await game.time(page);
    await game.sleep(1500);
    assert.equal(await game.time(page), held, "no frame runs while the picture covers the game");
    await page.setViewport({ ...PHONE, hasTouch: true });
    await game.until("the game to go on", async () => (await game.time(page)) > held + 0.5);
    assert.equal(await turnPicture(), "none");
    noErrors(log);
    await page.close();
    // A desktop's window as narrow: no touch screen, nothing to turn.
    const { page: desktop, log: desktopLog } = await open(env.browser, env.site.url + "?scene=2",
      { width: upright.width, height: upright.height, hasTouch: false });
    await desktopLog.waitFor("window: first frame presented");
    await game.until("the game to play", async () => (await game.time(desktop)) > 0.5);
    assert.equal(await game.read(desktop, () => getComputedStyle(document.getElementById("turn")).display), "none");
    noErrors(desktopLog);
  });
});

// Runs in the page before it loads: every width the loading bar takes, and when.
function watchTheBar() {
  window.barWidths = [];
  document.addEventListener("DOMContentLoaded", () => {
    const bar = document.getElementById("progress");
    new MutationObserver(() => barWidths.push({ at: performance.now(), width: parseFloat(bar.style.width) }))
      .observe(bar, { attributes: true, attributeFilter: ["style"] });
  });
}

describe("the download", () => {
  const env = siteAndBrowser();

  test("the loading bar counts the code and the data, and is full only once both are in", async () => {
    const { page, log } = await open(env.browser, env.site.url + "?scene=1", LANDSCAPE, async (p) => {
      await p.evaluateOnNewDocument(watchTheBar);
      // Some two and a half seconds for the whole download, the code and the data at once.
      const devtools = await p.createCDPSession();
      await devtools.send("Network.emulateNetworkConditions",
                          { offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 2e6 });
    });
    await log.waitFor("window: first frame presented");
    const { widths, arrived } = await game.read(page, () => ({
      widths: barWidths,
      arrived: Object.fromEntries(performance.getEntriesByType("resource")
        .filter((r) => /lunarcrew\.(wasm|data)$/.test(r.name))
        .map((r) => [r.name.split(".").pop(), r.responseEnd])),
    }));
    for (let i = 1; i < widths.length; ++i) assert.ok(widths[i].width >= widths[i - 1].width, "the bar never goes back");
    assert.ok(new Set(widths.map((w) => Math.round(w.width))).size > 5, "the bar moves on as the bytes come");
    const full = widths.find((w) => w.width >= 100);
    assert.ok(full, "the bar fills");
    const last = Math.max(arrived.wasm, arrived.data);
    assert.ok(full.at >= last - 100, "full at " + full.at.toFixed(0) + " ms, the last byte in at " + last.toFixed(0));
    noErrors(log);
  });
});

// Runs in the page before it loads: a meter on what the page's sound sends to the speakers.
function meterTheSound() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !this.context.meter) {
      this.context.meter = this.context.createAnalyser();
      connect.call(this, this.context.meter);
    }
    return connect.call(this, target, ...rest);
  };
}

// The state of the page's audio context, and the loudest sample the meter holds.
const sound = (page) => game.read(page, () => {
  const context = typeof Module !== "undefined" && Module.SDL2 && Module.SDL2.audioContext;
  if (!context || !context.meter) return { state: context ? context.state : "none", peak: 0 };
  const samples = new Float32Array(context.meter.fftSize);
  context.meter.getFloatTimeDomainData(samples);
  return { state: context.state, peak: samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0) };
});

describe("sound, under a phone's rule that only the player's input starts it", () => {
  const env = siteAndBrowser({ soundWaitsForInput: true });

  test("the music waits, still playing, for the first touch, and sounds from that touch on", async () => {
    const { page, log } = await open(env.browser, env.site.url + "?scene=1", PHONE,
                                     (p) => p.evaluateOnNewDocument(meterTheSound));
    await log.waitFor("[info] Start : 0     True");
    const music = async () =>
      (await game.snapshot(page)).objects.find((o) => o.name === "BgSound").audio;
    await game.until("the music to play", async () => (await music()).playing);
    await game.sleep(1000);
    assert.deepEqual(await sound(page), { state: "suspended", peak: 0 }, "silent before a touch");
    assert.equal((await music()).playing, true);
    await game.tap(page, "PolicyAcceptBtn");
    await game.until("the sound to start", async () => (await sound(page)).state === "running", 5000);
    await game.until("the music to sound", async () => (await sound(page)).peak > 0.01, 5000);
    assert.equal((await music()).playing, true);
    noErrors(log);
  });
});

describe("the autoplay", () => {
  const env = siteAndBrowser();
  test("plays the mission to Home in the page, with no error in the console", async () => {
    const { log } = await open(env.browser, env.site.url + "?autoplay&seed=1");
    await log.waitFor("autoplay: home, and the menu shows again", 240000);
    noErrors(log);
  });
});
