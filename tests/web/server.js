// A plain static file server of the site, for the browser tests, the bench and ./play --web.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".svg": "image/svg+xml", ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
};

// A plain static server of `root` on 127.0.0.1 at a free port: no isolation headers, nothing
// but the files. Resolves to {url, server, close()}.
function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    let file = path.join(base, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
      res.end(body);
    });
  });
  const sockets = new Set();
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const url = "http://127.0.0.1:" + server.address().port + "/";
      resolve({ url, server, close: () => new Promise((done) => {
        for (const s of sockets) s.destroy();
        server.close(() => done());
      }) });
    });
  });
}

module.exports = { serve };

// Run as a program: serves the folder it is given until stopped, and says where.
if (require.main === module) {
  serve(process.argv[2] || ".").then((site) => {
    console.log("Lunar Crew is served at " + site.url + " (Ctrl-C stops it)");
  });
}
