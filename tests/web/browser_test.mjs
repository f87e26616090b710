// The browser version's tests, in headless chromium against build-web/site/ (./run-web --build):
//   - journeys played through tools/web/play exactly as the desktop plays them (biryani, one
//     juice, the recipe book), and a failing script exiting and printing as the desktop does;
//   - a reload: the biryani played with --data KEY, then the page opened again on that storage;
//   - the offline copy: a start with the network off, and a new version taking over from an old;
//   - real touch events sent through DevTools: a tap on "Accept" and a drag of the oil bottle
//     onto the pot, which the game must take where the finger is;
//   - real keys sent through DevTools: Tab, Enter, Enter from the consent to the selection
//     (the page must keep the keys, Tab and Space included, to itself).
// Run: node --test tests/web/browser_test.mjs (from .ci/run, once).
import { spawnSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { homedir, tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import assert from "node:assert/strict";
import { openSite, playInPage, repoRoot } from "../../tools/web/browser.mjs";

const play = join(repoRoot, "tools", "web", "play");
const site = join(repoRoot, "build-web", "site");

// Older tablets' browsers (Safari before 18.2) run no WebAssembly tail calls: the routines hand
// over through a loop of their own, and nothing else may bring the feature in.
test("the game's WebAssembly makes no tail calls", () => {
  const r = spawnSync("wasm-dis", [join(site, "khana.wasm")], { encoding: "utf8", maxBuffer: 1 << 30 });
  assert.equal(r.status, 0, r.stderr);
  assert.ok(r.stdout.includes("(func "), "the disassembly holds the game's functions");
  assert.doesNotMatch(r.stdout, /\breturn_call/);
});

function playScript(script, ...flags) {
  const r = spawnSync(play, ["--seed", "1", ...flags, script], { cwd: repoRoot, encoding: "utf8", timeout: 600000 });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// The dates fall where the seeded random numbers say: the same seed must play the same game here.
for (const script of ["tests/serving/biryani_journey.play", "tests/juice/journey_mango.play", "tests/book/recipe_book.play",
  "tests/serving/dates_journey.play", "tests/keys/biryani_by_keys.play", "tests/keys/dates_by_keys.play"]) {
  test(`${script} plays to its end in the page as on the desktop`, () => {
    const r = playScript(script);
    assert.equal(r.status, 0, r.err);
    // The shares keep their files in the page's data folder as on the desktop.
    assert.doesNotMatch(r.err, /warning: share/);
  });
}

test("a failing check in the page exits 1 and prints the script's line as the desktop does", () => {
  const r = playScript("tests/automation/tiny-fails.play");
  assert.equal(r.status, 1);
  assert.match(r.err, /tests\/automation\/tiny-fails\.play:\d+: expected /);
});

test("the page opened again keeps the consent and the finished dish (--data)", () => {
  const key = `reload-${process.pid}`;
  const profile = join(process.env.XDG_CACHE_HOME || join(homedir(), ".cache"), "khana-web", "play-data", key);
  try {
    assert.equal(playScript("tests/serving/biryani_journey.play", "--data", key).status, 0);
    const again = playScript("tests/web/reload_after.play", "--data", key);
    assert.equal(again.status, 0, again.err);
    // Without the kept storage the same check fails: the consent is asked for again.
    assert.equal(playScript("tests/web/reload_after.play").status, 1);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

test("after a first visit the game starts with the network off, from the service worker's copy", { timeout: 120000 }, async () => {
  const { page, url, close } = await openSite();
  try {
    const firstFrame = () => new Promise((ok) => {
      const seen = (m) => { if (/first frame drawn/.test(m.text())) { page.off("console", seen); ok(); } };
      page.on("console", seen);
    });
    let drawn = firstFrame();
    await page.goto(url);
    await drawn;
    // The worker has the whole copy once it is active.
    await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
      const w = r.active;
      if (w.state === "activated") ok(); else w.addEventListener("statechange", () => w.state === "activated" && ok());
    })));
    await page.setOfflineMode(true);
    drawn = firstFrame();
    await page.reload();
    await drawn;
    assert.equal(await page.evaluate(() => document.getElementById("message").hidden), true, "no message instead of the game");
  } finally {
    await close();
  }
});

// A new build on the server, in a copy of the site: the page changed, and the worker stamped
// again by the build's own tool, as a build of a changed game stamps it.
test("a new version of the site replaces the offline copy at the next visit, and then plays offline", { timeout: 180000 }, async () => {
  const dir = mkdtempSync(join(tmpdir(), "khana-site-"));
  const copy = join(dir, "site");
  cpSync(site, copy, { recursive: true });
  const { page, url, close } = await openSite({ site: copy });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  try {
    const firstFrame = () => new Promise((ok) => {
      const seen = (m) => { if (/first frame drawn/.test(m.text())) { page.off("console", seen); ok(); } };
      page.on("console", seen);
    });
    const copies = () => page.evaluate(() => caches.keys());
    const active = () => page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
      const w = r.active;
      if (w.state === "activated") ok(); else w.addEventListener("statechange", () => w.state === "activated" && ok());
    })));
    let drawn = firstFrame();
    await page.goto(url);
    await drawn;
    await active();
    const before = readFileSync(join(copy, "version.txt"), "utf8").trim();
    assert.deepEqual(await copies(), [`khana-${before}`]);
    assert.equal(await page.evaluate(() => window.khanaBuild), undefined);

    appendFileSync(join(copy, "page.js"), '\nwindow.khanaBuild = "the new one";\n');
    const stamp = spawnSync("python3", [join(repoRoot, "tools", "web", "stamp_site.py"), copy, join(repoRoot, "web", "sw.js")],
      { encoding: "utf8" });
    assert.equal(stamp.status, 0, stamp.stderr);
    const after = readFileSync(join(copy, "version.txt"), "utf8").trim();
    assert.notEqual(after, before, "a changed file makes a new version");

    drawn = firstFrame();
    await page.goto(url);
    await drawn;
    assert.equal(await page.evaluate(() => window.khanaBuild), "the new one",
      `the next visit runs the new version; the page said:\n${lines.join("\n")}`);
    assert.deepEqual(await copies(), [`khana-${after}`], "the old copy is gone");

    await page.setOfflineMode(true);
    drawn = firstFrame();
    await page.reload();
    await drawn;
    assert.equal(await page.evaluate(() => window.khanaBuild), "the new one", "offline, the new version plays");
    assert.equal(await page.evaluate(() => document.getElementById("message").hidden), true, "no message instead of the game");
  } finally {
    await close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// Game-view pixels (1280 x 720) of a named object, in the page's CSS pixels: the game view is
// fitted into the canvas, centred, with bars on the other sides.
async function pointOf(page, name) {
  return page.evaluate((n) => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    const packed = Module.ccall("khana_view_point", "number", ["string"], [n]);
    if (packed < 0) return null;
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1280, r.height / 720);
    const x0 = r.left + (r.width - 1280 * scale) / 2, y0 = r.top + (r.height - 720 * scale) / 2;
    return { x: x0 + Math.floor(packed / 65536) * scale, y: y0 + (packed % 65536) * scale };
  }, name);
}

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

test("real touches through DevTools tap Accept and drag the oil bottle onto the pot where the finger is", { timeout: 300000 }, async () => {
  const { page, url, close } = await openSite({ pixelRatio: 2 });
  const lines = [];
  try {
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const script = "tests/web/touch.script";
    const ended = playInPage(page, url, {
      scriptPath: script, scriptText: readFileSync(join(repoRoot, script), "utf8"), flags: ["--demo", script],
      out: (t) => lines.push(t), err: (t) => lines.push(t), timeoutSeconds: 240,
    });
    const accept = await until('"Accept" on screen', () => pointOf(page, "Accept"), 60);
    await touch("touchStart", [{ x: accept.x, y: accept.y, id: 1 }]);
    await new Promise((ok) => setTimeout(ok, 80));
    await touch("touchEnd", []);
    await until("the consent", () => lines.includes("consent given"), 30);

    await until("the oil bottle ready", () => lines.includes("ready to pour"), 60);
    const from = await pointOf(page, "oil-bottle"), to = await pointOf(page, "pot");
    assert.ok(from && to, "the oil bottle and the pot are on screen");
    await touch("touchStart", [{ x: from.x, y: from.y, id: 1 }]);
    for (let k = 1; k <= 20; ++k) {
      await new Promise((ok) => setTimeout(ok, 40));
      await touch("touchMove", [{ x: from.x + ((to.x - from.x) * k) / 20, y: from.y + ((to.y - from.y) * k) / 20, id: 1 }]);
    }
    await new Promise((ok) => setTimeout(ok, 200));
    await touch("touchEnd", []);
    const result = await ended;
    assert.equal(result.status, 0, lines.join("\n") + result.why);
  } finally {
    await close();
  }
});

test("real keys through DevTools give the consent and start the game: Tab brings the ring, Enter presses", { timeout: 300000 }, async () => {
  const { page, url, close } = await openSite();
  const lines = [];
  try {
    const script = "tests/web/keys.script";
    const ended = playInPage(page, url, {
      scriptPath: script, scriptText: readFileSync(join(repoRoot, script), "utf8"), flags: ["--demo", script],
      out: (t) => lines.push(t), err: (t) => lines.push(t), timeoutSeconds: 240,
    });
    await until('"Accept" on screen', () => pointOf(page, "Accept"), 60);
    // The consent's card comes in with a movement: the hint waits for it, so does the child.
    await new Promise((ok) => setTimeout(ok, 3000));
    await page.keyboard.press("Tab");
    await new Promise((ok) => setTimeout(ok, 300));
    await page.keyboard.press("Enter");
    await until("the consent", () => lines.includes("consent given"), 30);
    assert.equal(await page.evaluate(() => document.activeElement === document.body || document.activeElement === Module.canvas), true,
      "Tab left the focus on the game");
    await until('"play" on screen', () => pointOf(page, "play"), 30);
    await new Promise((ok) => setTimeout(ok, 2500));
    await page.keyboard.press("Enter");
    const result = await ended;
    assert.equal(result.status, 0, lines.join("\n"));
    assert.ok(lines.includes("selection"), lines.join("\n"));
  } finally {
    await close();
  }
});
