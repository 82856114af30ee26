// The game in a page, as the browser tests meet it: its objects found through the page's
// hooks (web/page_hooks.cpp), and touched on the canvas through the browser's own input.
"use strict";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs `fn(...args)` in the page and gives its result, as a script of the page would, without
// the user gesture that puppeteer's own evaluate lends: a look at the game must not count as
// the player's touch (it would let the page's sound start).
const sessions = new WeakMap();
async function read(page, fn, ...args) {
  if (!sessions.has(page)) sessions.set(page, page.createCDPSession());
  const session = await sessions.get(page);
  const { result, exceptionDetails } = await session.send("Runtime.evaluate", {
    expression: "(" + fn + ")(..." + JSON.stringify(args) + ")",
    returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails)
    throw new Error((exceptionDetails.exception && exceptionDetails.exception.description) ||
                    exceptionDetails.text);
  return result.value;
}

async function scene(page) {
  return read(page, () => (typeof Module !== "undefined" && Module.calledRun
    ? Module.ccall("lunarcrew_scene", "number", [], []) : -1));
}

async function time(page) {
  return read(page, () => Module.ccall("lunarcrew_time", "number", [], []));
}

async function object(page, name) {
  const text = await read(page, (n) => (typeof Module !== "undefined" && Module.calledRun
    ? Module.ccall("lunarcrew_object", "string", ["string"], [n]) : ""), name);
  return text ? JSON.parse(text) : null;
}

// The scene snapshot (the keys of a scenario's `dump`), or null before the first scene.
async function snapshot(page) {
  const text = await read(page, () => (typeof Module !== "undefined" && Module.calledRun
    ? Module.ccall("lunarcrew_snapshot", "string", [], []) : ""));
  return text ? JSON.parse(text) : null;
}

// Canvas pixels from the bottom left to the page's CSS pixels from the top left.
async function toPage(page, [x, y]) {
  return read(page, (x, y) => {
    const c = Module.canvas;
    const r = c.getBoundingClientRect();
    return [r.left + (x * r.width) / c.width, r.top + ((c.height - y) * r.height) / c.height];
  }, x, y);
}

async function worldToPage(page, x, y) {
  const p = JSON.parse(await read(page, (x, y) =>
    Module.ccall("lunarcrew_canvas_point", "string", ["number", "number"], [x, y]), x, y));
  return toPage(page, p);
}

async function until(what, check, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) throw new Error("waited " + ms + " ms for " + what);
    await sleep(100);
  }
}

const untilScene = (page, n, ms) => until("scene " + n, async () => (await scene(page)) === n, ms);

// Waits until `name` takes presses, then taps it with one finger.
async function tap(page, name, ms) {
  const o = await until(name + " to take presses", async () => {
    const found = await object(page, name);
    return found && found.pressable ? found : null;
  }, ms);
  const [x, y] = await toPage(page, o.press);
  await page.touchscreen.tap(x, y);
}

// One finger down at `from`, moved a little, then in steps to where `target()` says once it
// has picked up what it holds, and lifted there.
async function drag(page, from, target, steps = 12) {
  await page.touchscreen.touchStart(from[0], from[1]);
  await sleep(100);
  await page.touchscreen.touchMove(from[0] + 2, from[1] - 2);
  await sleep(100);
  const to = await target();
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from[0] + ((to[0] - from[0]) * i) / steps,
                                     from[1] + ((to[1] - from[1]) * i) / steps);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

module.exports = { sleep, read, scene, time, object, snapshot, toPage, worldToPage, until, untilScene, tap, drag };
