// A small static server for the site folder, on 127.0.0.1: the right types for WebAssembly
// and the manifest, gzip where the browser takes it, and no caching by the browser's HTTP cache
// (the service worker keeps the offline copy; a new build must be seen at once).
import { createServer } from "node:http";
import { readdir, readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { promisify } from "node:util";
import { gzip as gzipCallback, gzipSync } from "node:zlib";

const gzip = promisify(gzipCallback);

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
};

// Every file of the folder and below, as full paths.
async function filesUnder(dir) {
  const out = [];
  for (const e of await readdir(dir, { withFileTypes: true })) {
    const full = join(dir, e.name);
    if (e.isDirectory()) out.push(...(await filesUnder(full)));
    else if (e.isFile()) out.push(full);
  }
  return out;
}

// The files are compressed once, before the server answers, as a web server that keeps them
// compressed would send them: a first visit does not wait for the compressing.
export async function serveSite(siteDir, { port = 0, host = "127.0.0.1", log = null } = {}) {
  const root = resolve(siteDir);
  // path -> { stamp, bytes }: made again when the file changes (a new build while serving)
  const zipped = new Map();
  const stampOf = (info) => `${info.mtimeMs} ${info.size}`;
  await Promise.all((await filesUnder(root)).map(async (file) => {
    const [info, body] = await Promise.all([stat(file), readFile(file)]);
    if (body.length > 1024) zipped.set(file, { stamp: stampOf(info), bytes: await gzip(body, { level: 9 }) });
  }));
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error("outside");
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, "index.html");
        info = await stat(file);
      }
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && body.length > 1024) {
        if (zipped.get(file)?.stamp !== stampOf(info)) zipped.set(file, { stamp: stampOf(info), bytes: gzipSync(body, { level: 9 }) });
        body = zipped.get(file).bytes;
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      if (log) log(`${req.method} ${path} ${body.length}`);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
    }
  });
  return await new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

// node tools/web/serve.mjs SITE_DIR [PORT]: serves until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port] = process.argv.slice(2);
  const { url } = await serveSite(site, { port: Number(port || 8080) });
  console.log(`Khana Kitchen is served at ${url} (Ctrl+C stops it)`);
}
