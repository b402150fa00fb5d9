// Serves a built web folder on 127.0.0.1 (static files only, no listings).
//   node tools/web/serve.mjs DIR [PORT] [BACKEND]     PORT 0 picks a free one
// With BACKEND (http://127.0.0.1:8787, the development backend), requests
// under /backend/ are passed on to it, so that the page reaches it from its
// own origin (the backend sends no CORS headers):
//   index.html?backend-url=http://127.0.0.1:PORT/backend
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const root = path.resolve(process.argv[2] || "build/web");
const port = Number(process.argv[3] || 8080);
const backend = process.argv[4] ? new URL(process.argv[4]) : null;

function passOn(request, response, rest) {
  const forward = http.request(
    { host: backend.hostname, port: backend.port, method: request.method, path: rest,
      headers: { ...request.headers, host: backend.host } },
    (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
  forward.on("error", () => response.writeHead(502).end());
  request.pipe(forward);
}
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};

const server = http.createServer((request, response) => {
  if (backend && request.url.startsWith("/backend/")) {
    passOn(request, response, request.url.slice("/backend".length));
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep) || (request.method !== "GET" && request.method !== "HEAD")) {
    response.writeHead(404).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") response.end();
    else fs.createReadStream(file).pipe(response);
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
