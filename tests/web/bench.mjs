// The page's figures for the record: what a first visit downloads (gzip, as the test server
// sends it) and how long until the game's first frame, on the emulated phone with swiftshader.
//   tests/web/run.sh SITE --bench      (scripts/web.sh bench)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from './harness.mjs';

const runs = Number(process.env.SNAPFIT_BENCH_RUNS || 5);
const server = await h.startServer();
const browser = await h.launch();
const firstFrames = [];
let downloaded = 0, withCopy = 0;
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext(); // a first visit every time
    const before = server.stats.bytesSent;
    const page = await h.openGame(context, server.url);
    firstFrames.push(await page.evaluate(() => window.snapfitPage.firstFrameAt));
    if (i === 0) downloaded = server.stats.bytesSent - before;
    // The service worker's offline copy starts after the first frame.
    await h.offlineCopyMade(page);
    if (i === 0) withCopy = server.stats.bytesSent - before;
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
firstFrames.sort((a, b) => a - b);
console.log(`first frame after navigation: min ${firstFrames[0].toFixed(0)} ms, ` +
  `median ${firstFrames[Math.floor(firstFrames.length / 2)].toFixed(0)} ms, max ${firstFrames.at(-1).toFixed(0)} ms (${runs} first visits)`);
console.log(`first visit downloaded (gzip) until the first frame: ${kib(downloaded)} (budget 2048 KiB); ` +
  `with the offline copy: ${kib(withCopy)}`);
for (const f of readdirSync(h.site).sort()) {
  const file = path.join(h.site, f);
  const raw = statSync(file).size;
  console.log(`  ${f.padEnd(22)} ${kib(raw).padStart(9)} raw ${kib(zlib.gzipSync(readFileSync(file), { level: 9 }).length).padStart(9)} gzip`);
}
