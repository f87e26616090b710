// Figures of the browser version (build-web/site/), in headless chromium under SwiftShader:
//   node bench/web/figures.mjs
// the first frame after navigation with a cold cache from the local server, the compressed
// bytes of that first visit, frames a second in the pot (scene 2) and the blender (scene 17) at
// 1180 x 820 CSS pixels and a pixel ratio of 2, and the page's memory.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { openSite, playInPage, repoRoot } from "../../tools/web/browser.mjs";

// One first visit with a fresh profile. Times are from the navigation's start: the code's
// arrival, the game's start (its code compiled and its files unpacked), the frame drawn (the
// game's own log line) and the frame shown (the next animation frame after it: a page shows
// what it drew only once the step that drew it has handed back).
export async function firstVisit(site = undefined) {
  const { page, url, close } = await openSite({ site, pixelRatio: 2 });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    await page.evaluateOnNewDocument(() => {
      const t = (window.khanaTimes = {});
      for (const kind of ["log", "error", "warn", "info"]) {
        const write = console[kind];
        console[kind] = function (...args) {
          if (!("drawn" in t) && /first frame drawn/.test(String(args[0]))) {
            t.drawn = performance.now();
            requestAnimationFrame(() => { t.shown = performance.now(); });
          }
          return write.apply(console, args);
        };
      }
      let module;
      Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (m) => {
        module = m;
        const ready = m.onRuntimeInitialized;
        m.onRuntimeInitialized = function () { t.started = performance.now(); return ready.apply(this, arguments); };
      } });
    });
    await page.goto(url);
    await page.waitForFunction(() => "shown" in window.khanaTimes, { timeout: 60000, polling: 50 });
    await new Promise((ok) => setTimeout(ok, 3000));  // the rest of the visit: sounds, the worker's copy
    const seen = await page.evaluate(() => ({
      times: window.khanaTimes,
      code: performance.getEntriesByName(new URL("khana.wasm", location.href).href)[0]?.responseEnd,
      wasm: wasmMemory.buffer.byteLength / 1048576,
      js: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : 0,
    }));
    const ms = (v) => Math.round(v);
    return { drawn: ms(seen.times.drawn), shown: ms(seen.times.shown), started: ms(seen.times.started), code: ms(seen.code),
      bytes, memory: { wasm: seen.wasm, js: seen.js } };
  } finally {
    await close();
  }
}

async function framesPerSecond(scene) {
  const { page, url, close } = await openSite({ pixelRatio: 2 });
  try {
    const script = "bench/web/idle.play";
    playInPage(page, url, { scriptPath: script, scriptText: readFileSync(join(repoRoot, script), "utf8"),
      flags: ["--demo", script, "--scene", String(scene)], out: () => {}, err: () => {} });
    await page.waitForFunction(() => window.Browser && Browser.mainLoop.currentFrameNumber > 30, { timeout: 60000 });
    await new Promise((ok) => setTimeout(ok, 3000));
    const frames = () => page.evaluate(() => [Browser.mainLoop.currentFrameNumber, performance.now()]);
    const [n0, t0] = await frames();
    await new Promise((ok) => setTimeout(ok, 5000));
    const [n1, t1] = await frames();
    const memory = await page.evaluate(() => wasmMemory.buffer.byteLength / 1048576);
    return { fps: ((n1 - n0) * 1000) / (t1 - t0), memory };
  } finally {
    await close();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const visit = await firstVisit();
  console.log(`first frame after navigation (cold cache, local server): drawn ${visit.drawn} ms, shown ${visit.shown} ms ` +
    `(code arrived ${visit.code} ms, game started ${visit.started} ms)`);
  console.log(`first visit: ${(visit.bytes / 1048576).toFixed(2)} MB transferred (gzip)`);
  console.log(`memory at the main menu: WebAssembly heap ${visit.memory.wasm.toFixed(0)} MB, JavaScript heap ${visit.memory.js.toFixed(0)} MB`);
  for (const [name, scene] of [["pot (biryani, scene 2)", 2], ["blender (juice, scene 17)", 17]]) {
    const f = await framesPerSecond(scene);
    console.log(`${name}: ${f.fps.toFixed(1)} frames a second at 1180 x 820, pixel ratio 2; WebAssembly heap ${f.memory.toFixed(0)} MB`);
  }
}
