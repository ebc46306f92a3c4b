// What the browser tests share: the server, a phone-sized touch browser, touching the game
// where its scripts would, and waiting for what the game logs.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { createSiteServer, listen } from './serve.mjs';

const require = createRequire(path.resolve(process.env.SNAPFIT_NODE_MODULES || '.') + '/');
const puppeteer = require('puppeteer-core');

export const site = process.env.SNAPFIT_SITE;
export const shots = process.env.SNAPFIT_SHOTS;
export const assets = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../assets');

// A 360 x 640 phone at twice the pixels, with touch and a phone's user agent.
export const phone = {
  viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36',
};

export async function startServer(port = 0) {
  const { server, stats } = createSiteServer(site);
  const url = await listen(server, port);
  return { server, stats, url, close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }) };
}

export function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // CI runs as root
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// Opens the page on a phone and waits for the game's first frame. page.logs collects the
// console, page.errors what went wrong.
export async function openGame(context, url, { waitFirstFrame = true } = {}) {
  const page = await context.newPage();
  await page.emulate(phone);
  await attach(page);
  await page.goto(url, { waitUntil: 'load' });
  if (waitFirstFrame) await firstFrame(page);
  return page;
}

export async function attach(page) {
  page.logs = [];
  page.errors = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(String(e)));
}

export async function firstFrame(page, timeout = 90000) {
  await page.waitForFunction(() => (window.snapfitPage && window.snapfitPage.firstFrameAt > 0) || window.snapfitPage.failed,
    { timeout, polling: 100 });
  const failed = await page.evaluate(() => window.snapfitPage.failed);
  if (failed) throw new Error('the page did not start: ' + failed + '\n' + page.logs.join('\n'));
}

export async function reload(page) {
  page.logs.length = 0;
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page);
}

// CSS pixels of a script position ("piece:0", "target:1", "node:btn_next") plus world units.
export async function locate(page, at, offset = [0, 0]) {
  const p = await page.evaluate((a, dx, dy) => window.Module.snapfitLocate(a, dx, dy), at, offset[0], offset[1]);
  if (!p) throw new Error('nothing at ' + at);
  return p;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const log = (page) => (page.logs.length ? page.logs.join('\n') : '(nothing)');

// Waits until the game shows `at` (see locate) and returns where. With `still`, also until it
// has come to rest: the same place on two different frames, so a touch meant for it does not
// land where it was a moment ago (a menu sliding open, a row closing up after a placement).
// A slow machine takes longer, never differently; what never came is named, with the page's log.
export async function waitForPlace(page, at, { offset = [0, 0], still = false, timeout = 30000 } = {}) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    const now = await page.evaluate((a, dx, dy) => ({ frame: window.Module.snapfitFrames(), p: window.Module.snapfitLocate(a, dx, dy) }),
      at, offset[0], offset[1]);
    if (now.p && (!still || (last && last.frame < now.frame && Math.abs(last.p.x - now.p.x) < 0.5 && Math.abs(last.p.y - now.p.y) < 0.5)))
      return now.p;
    if (now.p && (!last || last.frame < now.frame)) last = now;
    if (!now.p) last = null;
    if (Date.now() >= until) {
      const why = last ? `${at} was still moving (last at ${last.p.x.toFixed(1)}, ${last.p.y.toFixed(1)})` : `nothing at ${at}`;
      throw new Error(`${why} after ${timeout / 1000} s; the game logged:\n${log(page)}`);
    }
    await sleep(10);
  }
}

// Waits until `check(value)` holds for what `read()` gives, and returns that value; else names
// `what` and the last value, with the page's log.
export async function waitUntil(page, what, read, check, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (check(value)) return value;
    if (Date.now() >= until) throw new Error(`${what} did not happen in ${timeout / 1000} s (last ${JSON.stringify(value)}); the game logged:\n${log(page)}`);
    await sleep(20);
  }
}

// Waits until the game has stepped `count` more frames than `from` (its frame count then).
export async function waitFrames(page, from, count, timeout = 60000) {
  if (count <= 0) return;
  await page.waitForFunction((until) => window.Module.snapfitFrames() >= until, { timeout, polling: 10 }, from + count);
}

const frames = (page) => page.evaluate(() => window.Module.snapfitFrames());

// A finger from one point to another in small steps, as a hand moves: a step a frame.
export async function slide(page, from, to, steps = 8) {
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    const at = await frames(page);
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await waitFrames(page, at, 1);
  }
}

// A tap on what the game shows at `at`, once it is there and at rest.
export async function tap(page, at, timeout) {
  const p = await waitForPlace(page, at, { still: true, timeout });
  await page.touchscreen.touchStart(p.x, p.y);
  // The press and the release must fall in different frames to make a click.
  await waitFrames(page, await frames(page), 3);
  await page.touchscreen.touchEnd();
}

// Plays a walkthrough (assets/walkthroughs/lvN.jsonl) by touching the page: the same
// positions the desktop's scripted run uses, spaced by game frames as there (a slow machine
// steps fewer frames a second; the walkthrough must not outrun the game). A finger's slide
// takes frames of its own, so on a slow machine the events fall later than the script's: a
// press or a tap therefore waits for what it touches to be there and at rest (the next
// button for the win), and no two events share a frame.
export async function playWalkthrough(page, file) {
  const events = readFileSync(file, 'utf8').split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l))
    .filter((e) => !e.expect); // what the desktop check expects, not input
  const first = events.length ? events[0].frame : 0;
  const start = await frames(page);
  let finger = null;
  let done = start - 1;
  for (const e of events) {
    await waitFrames(page, start, e.frame - first);
    await waitFrames(page, done, 1);
    if (e.click) {
      await tap(page, 'node:' + e.click);
    } else if (e.pointer === 'down') {
      finger = await waitForPlace(page, e.at, { offset: e.offset, still: true });
      await page.touchscreen.touchStart(finger.x, finger.y);
    } else if (e.pointer === 'move') {
      const to = await waitForPlace(page, e.at, { offset: e.offset });
      await slide(page, finger, to);
      finger = to;
    } else if (e.pointer === 'up') {
      await page.touchscreen.touchEnd();
      finger = null;
    } else {
      throw new Error('walkthrough event the page cannot play: ' + JSON.stringify(e));
    }
    done = await frames(page);
  }
}

export async function waitForLog(page, text, timeout = 30000) {
  await waitUntil(page, `the game logging "${text}"`, async () => page.logs.some((l) => l.includes(text)), (logged) => logged, timeout);
}

// The store as the page's file system holds it (read back from IndexedDB at start).
export async function storedValues(page) {
  const text = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(window.Module.FS.readFile('/store/snapfit/prefs.json'));
    } catch {
      return null;
    }
  });
  return text ? JSON.parse(text) : null;
}

// Waits until the game has stored `value` under `key` (the write may be a frame away).
export async function waitForStored(page, key, value, timeout = 30000) {
  await waitUntil(page, `the store holding ${key} = ${value}`, () => storedValues(page), (values) => values && values[key] === value, timeout);
}

// Waits until the service worker has the page's files and serves the page (some 20 s on two
// loaded cores).
export async function offlineCopyMade(page, timeout = 90000) {
  if (page.isClosed()) return;
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout, polling: 100 });
}

// Waits until every write has reached IndexedDB.
export async function storeSettled(page, timeout = 30000) {
  await page.waitForFunction(() => !window.Module.snapfitStoreBusy(), { timeout, polling: 50 });
}

export async function shot(page, name) {
  if (!shots) return;
  // A picture of the game, not of the loading screen fading out over it.
  if (await page.evaluate(() => window.snapfitPage && window.snapfitPage.firstFrameAt > 0))
    await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 15000 });
  await page.screenshot({ path: path.join(shots, name) });
}
