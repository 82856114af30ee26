// Draws the web app's PNG icons from the game's icon (assets/sprites/icon/lunarcrew.svg) in
// headless Chromium, into web/icons/. Run it again when the icon changes, and commit what it
// writes:   node tools/web/make-icons.js   (after tools/web/install-deps.sh)
// Phones want PNG icons to install a site: one of 192 and one of 512 pixels, and a maskable
// one, which the phone cuts to its own shape (a circle, a rounded square), so its picture
// keeps to the middle four fifths on a background that fills the square.
"use strict";
const fs = require("fs");
const path = require("path");
const { launch } = require("../../tests/web/browser.js");

const root = path.join(__dirname, "../..");
const svg = fs.readFileSync(path.join(root, "assets/sprites/icon/lunarcrew.svg"));
const out = path.join(root, "web/icons");
// The colour of the icon's own frame, so that the cut edge meets it.
const MASKABLE_BACKGROUND = "#bcd4ff";

const ICONS = [
  { file: "icon-192.png", size: 192, scale: 1, background: "transparent" },
  { file: "icon-512.png", size: 512, scale: 1, background: "transparent" },
  { file: "icon-maskable-512.png", size: 512, scale: 0.8, background: MASKABLE_BACKGROUND },
];

function pageOf(icon) {
  const side = Math.round(icon.size * icon.scale);
  const src = "data:image/svg+xml;base64," + svg.toString("base64");
  return `<!doctype html><html><body style="margin:0;background:${icon.background}">
    <div style="width:${icon.size}px;height:${icon.size}px;display:flex;align-items:center;justify-content:center">
    <img src="${src}" width="${side}" height="${side}"></div></body></html>`;
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const browser = await launch();
  try {
    const page = await browser.newPage();
    for (const icon of ICONS) {
      await page.setViewport({ width: icon.size, height: icon.size, deviceScaleFactor: 1 });
      await page.setContent(pageOf(icon), { waitUntil: "load" });
      await page.screenshot({ path: path.join(out, icon.file), omitBackground: true });
      console.log("wrote web/icons/" + icon.file);
    }
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
