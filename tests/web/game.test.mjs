// Snapfit's browser build, played the way a phone plays it: a 360 x 640 touch screen in
// headless Chromium, touches on the page, a reload, a cut network, a hidden tab.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import * as h from './harness.mjs';

const lv1 = path.join(h.assets, 'walkthroughs', 'lv1.jsonl');
let server;

before(async () => {
  server = await h.startServer();
});
after(async () => {
  await server?.close();
});

// Each test gets a browser of its own, and so its own store, service worker and cache.
// NOTE: headless Chromium can go down when a profile closes while its service worker is still
// installing (more often on a loaded two-core machine), so no test shares a browser with
// another: one that goes down takes no later test with it. Each still lets its offline copy
// finish first.
async function freshBrowser(t) {
  const browser = await h.launch();
  const context = await browser.createBrowserContext();
  t.after(async () => {
    for (const page of await context.pages()) await h.offlineCopyMade(page).catch(() => {});
    await browser.close().catch(() => {});
  });
  return context;
}

async function freshGame(t) {
  const context = await freshBrowser(t);
  const page = await h.openGame(context, server.url);
  return { context, page };
}

const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);

describe('playing by touch', () => {
  test('level 1 is won by touch drags through the page', async (t) => {
    const { page } = await freshGame(t);
    await h.shot(page, 'phone-level1.png');
    await h.playWalkthrough(page, lv1);
    await h.waitForLog(page, '================== Win ======================');
    await h.waitForStored(page, 'ReachedLevel', 2); // the next button took the game on
    await h.waitForPlace(page, 'node:lv2'); // throws unless level 2 comes on screen
    await h.sleep(800);
    await h.shot(page, 'phone-level2.png');
    assert.deepEqual(page.errors, []);
  });

  test('a piece dropped in the wrong place flies back to the row', async (t) => {
    const { page } = await freshGame(t);
    const rest = await h.locate(page, 'piece:0');
    const wrong = await h.locate(page, 'target:1'); // the boots' place, not the jumper's
    await page.touchscreen.touchStart(rest.x, rest.y);
    await h.slide(page, rest, wrong, 12);
    // The game may show the last step a frame late; a piece that stays put fails here.
    const piece = () => h.locate(page, 'piece:0');
    await h.waitUntil(page, 'the piece following the finger', piece, (at) => distance(at, rest) > 60, 10000);
    await page.touchscreen.touchEnd();
    await h.waitUntil(page, 'the piece going back to the row', piece, (at) => distance(at, rest) < 2, 15000);
    assert.ok(!page.logs.some((l) => l.includes('Dung VI TRI')), 'nothing snapped into place');
  });
});

describe('the page as an app', () => {
  test('progress is kept across a reload and a closed tab', async (t) => {
    const { context, page } = await freshGame(t);
    await h.playWalkthrough(page, lv1);
    await h.waitForStored(page, 'ReachedLevel', 2);
    await h.storeSettled(page);
    await h.reload(page);
    assert.equal((await h.storedValues(page)).ReachedLevel, 2, 'read back from IndexedDB');
    await h.waitForPlace(page, 'node:lv2');
    await h.offlineCopyMade(page);
    await page.close();
    const again = await h.openGame(context, server.url);
    assert.equal((await h.storedValues(again)).ReachedLevel, 2);
    await h.waitForPlace(again, 'node:lv2');
  });

  test('the page can be installed to the home screen', async (t) => {
    const { page } = await freshGame(t);
    await h.offlineCopyMade(page);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest reads cleanly');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // A test profile is an incognito one, which the browser never installs; nothing else may stand in the way.
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  });

  test('a reload with the network cut plays from the service worker', async (t) => {
    const { page } = await freshGame(t);
    await h.offlineCopyMade(page);
    const port = new URL(server.url).port;
    await server.close(); // nothing answers any more...
    t.after(async () => (server = await h.startServer(Number(port))));
    await page.setOfflineMode(true); // ...and the browser knows it is offline
    await h.reload(page);
    // The game is there, and says what it says with no connection...
    await h.waitForPlace(page, 'node:popup_internet_btn0', { still: true });
    await h.shot(page, 'phone-offline.png');
    // ...and once the phone is back online (the server still gone), it plays from the cache.
    await page.setOfflineMode(false);
    await h.tap(page, 'node:popup_internet_btn0');
    await page.waitForFunction(() => !Module.snapfitLocate('node:popup_internet_btn0'), { timeout: 30000 });
    await h.playWalkthrough(page, lv1);
    await h.waitForLog(page, '================== Win ======================');
    assert.deepEqual(page.errors, []);
  });

  test('a hidden tab pauses the game and a shown one resumes it', async (t) => {
    const { page } = await freshGame(t);
    // What the browser does when the player switches away: the page turns hidden.
    const setHidden = (hidden) =>
      page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await setHidden(true);
    await h.waitForLog(page, 'test ads: app paused', 10000);
    await setHidden(false);
    await h.waitForLog(page, 'test ads: app resumed', 10000);
  });

  test('a link opens in a new tab, cut off from the game', async (t) => {
    const { page } = await freshGame(t);
    // Recorded instead of opened: the link's host is not one this test may reach.
    await page.evaluate(() => {
      window.opened = [];
      window.open = (...args) => (window.opened.push(args), null);
    });
    await h.tap(page, 'node:btn_setting');
    await h.tap(page, 'node:item_more_label'); // once the menu shows it
    await page.waitForFunction(() => window.opened.length > 0, { timeout: 15000 });
    assert.deepEqual(await page.evaluate(() => window.opened),
      [['https://apps.example.com/store/apps/dev?id=Snapfit%2BStudio', '_blank', 'noopener,noreferrer']]);
  });

  test('the canvas fills the screen at the pixel ratio and follows a rotation', async (t) => {
    const { page } = await freshGame(t);
    const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(await size(), [720, 1280], 'the whole 360 x 640 screen at 2 pixels a point');
    // Turned on its side, the portrait game stands in the middle at 9:16, in real pixels.
    await page.setViewport({ ...h.phone.viewport, width: 640, height: 360 });
    await page.waitForFunction(() => Module.canvas.height === 720 && Math.abs(Module.canvas.width - 405) <= 1,
      { timeout: 30000 });
    const rect = await page.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
    // The game lays the row out again on its next frame.
    await h.waitUntil(page, 'the row on the turned screen', () => h.locate(page, 'piece:0'),
      (piece) => piece.x > rect.left && piece.x < rect.right && piece.y > 0 && piece.y < rect.bottom, 15000);
    await h.shot(page, 'phone-landscape.png');
    // And back upright, the whole screen again.
    await page.setViewport(h.phone.viewport);
    await page.waitForFunction(() => Module.canvas.width === 720 && Module.canvas.height === 1280, { timeout: 30000 });
  });

  test('a first visit downloads at most 2 MiB before the game is on screen', async (t) => {
    const before = server.stats.bytesSent;
    const { page } = await freshGame(t);
    const sent = server.stats.bytesSent - before;
    assert.ok(sent > 500 * 1024, `the whole game came from this server (${sent} bytes)`);
    assert.ok(sent <= 2 * 1024 * 1024, `first load ${(sent / 1024).toFixed(0)} KiB, compressed as sent`);
    assert.deepEqual(page.errors, []);
  });

  test('the loading screen shows a bar that fills as the files arrive', async (t) => {
    const context = await freshBrowser(t);
    const page = await context.newPage();
    await page.emulate(h.phone);
    await h.attach(page);
    // A slow phone connection, so the bar has something to show.
    await page.emulateNetworkConditions({ download: 600 * 1024, upload: 100 * 1024, latency: 40 });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    const seen = [];
    let pictured = false;
    while (!(await page.evaluate(() => window.snapfitPage.firstFrameAt > 0 || !!window.snapfitPage.failed))) {
      const now = Number(await page.$eval('#loading .bar', (b) => b.getAttribute('aria-valuenow')));
      if (seen.length === 0 || now !== seen[seen.length - 1]) seen.push(now);
      if (!pictured && now >= 40) {
        await h.shot(page, 'phone-loading.png');
        pictured = true;
      }
      await h.sleep(100);
    }
    await h.firstFrame(page);
    assert.ok(seen.length >= 5, `the bar moved in steps: ${seen.join(' ')}`);
    assert.deepEqual([...seen].sort((a, b) => a - b), seen, 'it never goes back');
    assert.equal(await page.$eval('#loading .bar', (b) => b.getAttribute('aria-valuenow')), '100');
    await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 15000 });
    await h.offlineCopyMade(page);
  });
});
