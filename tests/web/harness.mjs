// What the page's tests share: a static server for the built page (and the feed's test answers
// under /feed/), Chromium through playwright-core, and a page opened with its console watched.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import { writePng } from './png.mjs';

export const site = process.env.PHOM_WEB_SITE ?? new URL('../../build-web/page/', import.meta.url).pathname;
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// The feed's answers, each a function of the request and the response: a document that is not
// JSON, bodies past the 256 KiB cap (one that says so up front and then sends nothing, one that
// streams without end), an error status, a server that never answers, and a feed of icons (good,
// damaged, too large in bytes or in pixels) served beside it.
const answer = (status, body, type = 'application/json') => (request, response) => {
  response.writeHead(status, { 'content-type': type, 'content-length': Buffer.byteLength(body) });
  response.end(body);
};
const silent = () => {};
const streaming = (request, response) => {
  response.writeHead(200, { 'content-type': 'application/json' });
  const part = 'x'.repeat(16 * 1024);
  const drip = setInterval(() => response.write(part), 5);
  response.on('close', () => clearInterval(drip));
};
const declaredOnly = (request, response) => {
  response.writeHead(200, { 'content-type': 'application/json', 'content-length': 300 * 1024 });
  response.flushHeaders();
};

export const icons = {
  red: writePng(64, 64, () => [220, 30, 30, 255]),
  blue: writePng(64, 64, () => [30, 60, 220, 255]),
};
// A whole signature and IHDR for 16 x 16, then bytes that are no image data.
const damaged = Buffer.concat([writePng(16, 16, () => [0, 0, 0, 255]).subarray(0, 33), Buffer.alloc(64, 0x5a)]);
// Small in bytes, 600 pixels a side: refused by its header.
const wide = writePng(600, 600, () => [0, 200, 0, 255]);
// Past the icons' 128 KiB cap: noise that does not compress.
let noise = 7;
const byte = () => {
  noise ^= noise << 13;
  noise ^= noise >>> 17;
  noise ^= noise << 5;
  return noise & 0xff;
};
const heavy = writePng(200, 200, () => [byte(), byte(), byte(), 255]);

const iconFeed = (request, response) => {
  const at = `http://${request.headers.host}/icon/`;
  const record = (name) => ({ name, name_vi: `Trò ${name}`, packageUrl: `com.example.${name}`, icon128: `${at}${name}.png` });
  answer(200, JSON.stringify({ result: true, crossData: ['red', 'blue', 'damaged', 'wide', 'heavy'].map(record) }))(request, response);
};
// The first request of each address (its query tells tests apart) is never answered; the
// ones after it get the feed of icons.
const answeredOnce = new Set();
const silentOnce = (request, response) => {
  if (answeredOnce.has(request.url)) return iconFeed(request, response);
  answeredOnce.add(request.url);
};

const feeds = {
  '/feed/malformed': answer(200, '{"crossData": [ this is not JSON'),
  '/feed/oversize': declaredOnly,
  '/feed/streaming': streaming,
  '/feed/status': answer(503, 'busy'),
  '/feed/silent': silent,
  '/feed/silent-once': silentOnce,
  '/feed/icons': iconFeed,
  '/icon/red.png': answer(200, icons.red, 'image/png'),
  '/icon/blue.png': answer(200, icons.blue, 'image/png'),
  '/icon/damaged.png': answer(200, damaged, 'image/png'),
  '/icon/wide.png': answer(200, wide, 'image/png'),
  '/icon/heavy.png': answer(200, heavy, 'image/png'),
};

// Every request of the feed's paths, in order: its address, when it came and when its client
// hung up before the answer was done (null while it has not).
export const feedRequests = [];

export async function startServer() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const feed = feeds[path];
    if (feed) {
      const seen = { url: request.url, at: Date.now(), leftAt: null };
      feedRequests.push(seen);
      response.on('close', () => {
        if (!response.writableFinished) seen.leftAt = Date.now();
      });
      return feed(request, response);
    }
    const file = normalize(join(site, path === '/' ? 'index.html' : path));
    if (!file.startsWith(normalize(site))) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// Ends the server, the answers it still holds open included.
export function stopServer(server) {
  server?.closeAllConnections();
  server?.close();
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.PHOM_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page of its own context (its own storage), its console errors and uncaught exceptions
// collected in `problems`.
// With `context`, the page opens in that one (whose storage a test has prepared).
export async function openPage(browser, url, contextOptions = {}, context = null) {
  context ??= await browser.newContext({ viewport: { width: 1280, height: 720 }, ...contextOptions });
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  await page.goto(url);
  await waitReady(page);
  return { context, page, problems, lines };
}

export async function waitReady(page) {
  await page.waitForFunction(() => document.body.dataset.ready, null, { timeout: 30000 });
  const ready = await page.evaluate(() => document.body.dataset.ready);
  if (ready !== 'yes') throw new Error(`the page did not start: ${await page.textContent('#status')}`);
}

export const state = (page) => page.evaluate(() => window.phomState());
export const locate = (page, name) => page.evaluate((n) => window.phomLocate(n), name);

// Polls until `check(state)` holds, or fails with the last state after `timeout` ms.
export async function waitForState(page, check, timeout, what) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last).slice(0, 400)}`);
}

// Clicks the named object's sprite at a fraction of its box from its top left (its middle by
// default); fails when it does not show.
export async function tapObject(page, name, across = 0.5, down = 0.5) {
  const box = await locate(page, name);
  if (!box) throw new Error(`${name} does not show`);
  await page.mouse.click(box.x + box.width * across, box.y + box.height * down);
}

// The cards of a saved deal: in a hand (eaten ones included), thrown out, laid down or in the deck.
export function cardsOfDeal(report) {
  const cards = [...report.deck];
  for (const seat of report.seats) {
    cards.push(...seat.hand, ...seat.out, ...seat.melds.flat());
  }
  return cards;
}

// Does `act` until `check(state)` holds: the table takes a move only once the moves before it
// have been shown, which the saved state does not tell. Fails after `tries` tries.
export async function actUntil(page, act, check, what, tries = 6) {
  for (let k = 0; k < tries; ++k) {
    await act();
    const end = Date.now() + 1500;
    while (Date.now() < end) {
      const now = await state(page);
      if (check(now)) return now;
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`${what} did not happen in ${tries} tries; last state ${JSON.stringify(await state(page)).slice(0, 400)}`);
}
