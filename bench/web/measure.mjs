// The browser version's figures, measured in headless Chromium on this machine: the download
// compressed, load to the first frame painted, the median frame time of a deal in progress, and
// frames painted by a page at rest. Run after `scripts/setup web`:
//   node bench/web/measure.mjs
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { launch, openPage, site, startServer, state, waitForState } from '../../tests/web/harness.mjs';

const files = readdirSync(site).sort();
let raw = 0, compressed = 0;
for (const file of files) {
  const body = readFileSync(`${site}/${file}`);
  raw += body.length;
  compressed += gzipSync(body, { level: 9 }).length;
}
console.log(`download: ${files.length} files, ${(raw / 1e6).toFixed(2)} MB, gzip -9 ${(compressed / 1e6).toFixed(2)} MB`);

const { server, origin } = await startServer();
const browser = await launch();
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const loads = [];
for (let k = 0; k < 5; ++k) {
  const { context, page } = await openPage(browser, `${origin}/?seed=7`);
  const first = await waitForState(page, (s) => s.page.firstPaintAt > 0, 10000, 'the first frame');
  loads.push(first.page.firstPaintAt);
  await context.close();
}
console.log(`load to first frame: median ${median(loads).toFixed(0)} ms of 5 loads (${loads.map((t) => t.toFixed(0)).join(', ')})`);

const { context, page } = await openPage(browser, `${origin}/?start&autoplay&seed=7`);
await waitForState(page, (s) => s.resumable, 20000, 'a deal in play');
await page.waitForTimeout(15000);
const times = await page.evaluate(() => window.phomFrameTimes());
const sorted = [...times].sort((a, b) => a - b);
console.log(`frame of a deal in progress: median ${median(times).toFixed(2)} ms, 95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms, max ${sorted.at(-1).toFixed(1)} ms over ${times.length} frames`);
await context.close();

const idle = await openPage(browser, `${origin}/?seed=7`);
await idle.page.waitForTimeout(3000);
const before = (await state(idle.page)).page;
await idle.page.waitForTimeout(10000);
const after = (await state(idle.page)).page;
console.log(`page at rest for 10 s: ${after.paints - before.paints} frames painted, ${after.steps - before.steps} stepped, ${after.animationFrames - before.animationFrames} animation callbacks`);
await browser.close();
server.close();
