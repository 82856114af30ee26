// The browser build's figures for bench/run.sh, measured in headless Chromium:
//   node tests/web/bench.js SITE RUNS
// prints "first_frame_ms MEDIAN" (navigation to the first frame presented, a fresh profile
// each run) and "idle_cpu CORES" (the browser's processes in the idle menu, over 5 s).
"use strict";
const fs = require("fs");
const { launch, consoleOf } = require("./browser.js");
const { serve } = require("./server.js");

const median = (v) => {
  const s = v.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// CPU seconds used so far by `pid` and every process under it.
function treeCpu(pid) {
  const tick = 100; // USER_HZ on Linux
  const stats = [];
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = fs.readFileSync("/proc/" + name + "/stat", "utf8");
      const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
      stats.push({ pid: Number(name), ppid: Number(fields[1]),
                   cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {}
  }
  const inside = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats)
      if (!inside.has(s.pid) && inside.has(s.ppid)) { inside.add(s.pid); grew = true; }
  }
  return stats.filter((s) => inside.has(s.pid)).reduce((sum, s) => sum + s.cpu, 0);
}

async function main() {
  const [root, runsText] = process.argv.slice(2);
  const runs = Number(runsText || 5);
  const site = await serve(root);
  const firsts = [];
  let idle = 0;
  try {
    for (let i = 0; i < runs; ++i) {
      const browser = await launch();
      try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1280, height: 720 });
        const log = consoleOf(page);
        await page.goto(site.url + "?scene=1", { waitUntil: "domcontentloaded" });
        await log.waitFor("window: first frame presented");
        firsts.push(await page.evaluate(() => window.lunarcrewFirstFrame));
        if (i === 0) {
          await new Promise((r) => setTimeout(r, 3000)); // the title's pop and the fade-in
          const pid = browser.process().pid;
          const before = treeCpu(pid);
          await new Promise((r) => setTimeout(r, 5000));
          idle = (treeCpu(pid) - before) / 5;
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await site.close();
  }
  console.log("first_frame_ms " + median(firsts).toFixed(0));
  console.log("idle_cpu " + idle.toFixed(3));
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
