// Opens the site in Debian's chromium, headless, driven over the DevTools protocol: shared by
// tools/web/play and the browser tests.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, rmSync } from "node:fs";
import { homedir, tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { serveSite } from "./serve.mjs";

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// KHANA_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.KHANA_CHROMIUM) return process.env.KHANA_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* not this one */ }
  }
  throw new Error("no chromium found: install Debian's chromium, or set KHANA_CHROMIUM to a browser");
}

// The browser's profile: kept under the cache for a data key (so the page's storage lives on
// to the next run with the same key), else a fresh folder removed afterwards.
function profileFor(dataKey) {
  if (!dataKey) return { dir: mkdtempSync(join(tmpdir(), "khana-web-")), fresh: true };
  if (!/^[A-Za-z0-9._-]+$/.test(dataKey)) throw new Error("--data takes letters, digits, '.', '_' and '-'");
  const cache = process.env.XDG_CACHE_HOME || join(homedir(), ".cache");
  const dir = join(cache, "khana-web", "play-data", dataKey);
  mkdirSync(dir, { recursive: true });
  return { dir, fresh: false };
}

// Storage belongs to the page's origin, port included: a data key always gets the same port.
function portFor(dataKey) {
  if (!dataKey) return 0;
  let h = 0;
  for (const c of dataKey) h = (h * 31 + c.charCodeAt(0)) >>> 0;
  return 20000 + (h % 20000);
}

export async function openSite({ site = join(repoRoot, "build-web", "site"), dataKey = null, width = 1180, height = 820,
  pixelRatio = 1, init = null } = {}) {
  if (!existsSync(join(site, "index.html"))) throw new Error(`no site in ${site}: build it with ./run-web --build`);
  const { server, url } = await serveSite(site, { port: portFor(dataKey) });
  const profile = profileFor(dataKey);
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--autoplay-policy=no-user-gesture-required", `--window-size=${width},${height}`];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile.dir, args,
    defaultViewport: { width, height, deviceScaleFactor: pixelRatio, hasTouch: true, isLandscape: true } });
  const page = await browser.newPage();
  if (init) await init(page);
  const close = async () => {
    await browser.close().catch(() => {});
    server.close();
    if (profile.fresh) rmSync(profile.dir, { recursive: true, force: true });
  };
  return { browser, page, url, close };
}

// Plays a script file in the page: the page gets the script's text under the path it was given
// (so messages name it as the desktop does) and the game's flags. Resolves with the exit status.
export async function playInPage(page, url, { scriptPath, scriptText, flags, out, err, timeoutSeconds = 1800 }) {
  let settle;
  const ended = new Promise((ok) => { settle = ok; });
  await page.exposeFunction("khanaOut", (text) => out(text));
  await page.exposeFunction("khanaErr", (text) => err(text));
  await page.exposeFunction("khanaEnded", (status, why) => settle({ status, why }));
  page.on("pageerror", (e) => settle({ status: 2, why: `the page failed: ${e.message}` }));
  page.on("crash", () => settle({ status: 2, why: "the page crashed" }));
  await page.evaluateOnNewDocument((path, text, args) => {
    window.khanaPlay = {
      arguments: args, files: { [path]: text },
      out: (t) => window.khanaOut(t), err: (t) => window.khanaErr(t), ended: (s, why) => window.khanaEnded(s, why || ""),
    };
  }, scriptPath, scriptText, flags);
  const timer = setTimeout(() => settle({ status: 2, why: `no end after ${timeoutSeconds} s` }), timeoutSeconds * 1000);
  await page.goto(url, { waitUntil: "load" });
  const result = await ended;
  clearTimeout(timer);
  return result;
}
