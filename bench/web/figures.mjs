// Figures of the browser version (build-web/site/), in headless chromium under SwiftShader:
//   node bench/web/figures.mjs
// the first frame after navigation with a cold cache from the local server, the compressed
// bytes of that first visit, frames a second in the pot (scene 2) and the blender (scene 17) at
// 1180 x 820 CSS pixels and a pixel ratio of 2, and the page's memory.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { openSite, playInPage, repoRoot } from "../../tools/web/browser.mjs";

async function firstVisit() {
  const { page, url, close } = await openSite({ pixelRatio: 2 });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    const first = new Promise((ok) => page.on("console", (m) => {
      const f = /first frame drawn (\d+) ms/.exec(m.text());
      if (f) ok(Number(f[1]));
    }));
    await page.goto(url);
    const ms = await first;
    await new Promise((ok) => setTimeout(ok, 3000));  // the rest of the visit: sounds, the worker's copy
    const memory = await page.evaluate(() => ({
      wasm: wasmMemory.buffer.byteLength / 1048576,
      js: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : 0,
    }));
    return { ms, bytes, memory };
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

const visit = await firstVisit();
console.log(`first frame after navigation (cold cache, local server): ${visit.ms} ms`);
console.log(`first visit: ${(visit.bytes / 1048576).toFixed(2)} MB transferred (gzip)`);
console.log(`memory at the main menu: WebAssembly heap ${visit.memory.wasm.toFixed(0)} MB, JavaScript heap ${visit.memory.js.toFixed(0)} MB`);
for (const [name, scene] of [["pot (biryani, scene 2)", 2], ["blender (juice, scene 17)", 17]]) {
  const f = await framesPerSecond(scene);
  console.log(`${name}: ${f.fps.toFixed(1)} frames a second at 1180 x 820, pixel ratio 2; WebAssembly heap ${f.memory.toFixed(0)} MB`);
}
