// The first frame of a first visit, compared between sites in one run:
//   node bench/web/first_frame.mjs [--runs N] SITE_DIR...
// visits each site in turn, N rounds (default 5), each visit with a fresh profile (a cold
// cache), and prints each site's medians: the code's arrival, the game's start, the first frame
// drawn and shown, all from the navigation's start. Taking turns spreads the machine's changing
// load over all the sites alike. With no site it measures build-web/site.
import { join } from "node:path";
import { repoRoot } from "../../tools/web/browser.mjs";
import { firstVisit } from "./figures.mjs";

const args = process.argv.slice(2);
let runs = 5;
const sites = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--runs") runs = Number(args[++i]);
  else sites.push(args[i]);
}
if (!(runs > 0)) throw new Error("--runs takes a number above 0");
if (sites.length === 0) sites.push(join(repoRoot, "build-web", "site"));

const seen = sites.map(() => []);
for (let round = 0; round < runs; ++round)
  for (const [i, site] of sites.entries()) {
    const v = await firstVisit(site);
    seen[i].push(v);
    console.log(`round ${round + 1}, ${site}: code ${v.code} ms, started ${v.started} ms, drawn ${v.drawn} ms, shown ${v.shown} ms`);
  }
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
for (const [i, site] of sites.entries()) {
  const m = (k) => median(seen[i].map((v) => v[k]));
  const range = (k) => `${Math.min(...seen[i].map((v) => v[k]))}-${Math.max(...seen[i].map((v) => v[k]))}`;
  console.log(`${site}: median of ${runs}: code ${m("code")} ms, started ${m("started")} ms, drawn ${m("drawn")} ms, ` +
    `shown ${m("shown")} ms (shown ${range("shown")} ms)`);
}
