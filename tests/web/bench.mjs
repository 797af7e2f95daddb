// The browser build's figures, measured in the installed headless Chromium (a benchmark, not a
// test: it prints figures and checks nothing):
//
// - first drawn frame on a slow phone (1.6 Mbps down, 150 ms latency, the CPU 4 times slower),
//   for a first visit and for a later one (from the offline copy);
// - the main thread's work for a level start on a phone's canvas of 1080 x 1920, the first
//   level of a package and another after it;
// - the main thread's time per second while a train drives, on the phone's CPU-drawn canvas of
//   1082 x 2402 (Chromium with no GPU draws canvases on the CPU).
//
// The page is served by scripts/serve-web.py, as scripts/web.sh serves it (the compressed
// copies where the build wrote them).
//
//   node tests/web/bench.mjs [--web build/web] [--runs 3] [--only first,later,level,train]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { firstFrame, kPhone, launchChromium, pause, player } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = path.resolve(option('--web', path.join(root, 'build/web')));
const runs = Number(option('--runs', '3'));
const only = option('--only', 'first,later,level,train').split(',');

// A slow phone: a 1.6 Mbps link with 150 ms of latency and a CPU 4 times slower.
const kSlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const kSlowCpu = 4;
// A phone's canvas of exactly 1080 x 1920.
const kTallCanvas = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const figures = [];
function figure(name, values, unit) {
  const list = Array.isArray(values) ? values : [values];
  const shown = list.map((v) => Math.round(v * 10) / 10);
  figures.push(`${name}: ${Math.round(median(list) * 10) / 10} ${unit}` +
    (list.length > 1 ? ` (runs: ${shown.join(', ')})` : ''));
  console.log(figures[figures.length - 1]);
}

// --- the page, served as scripts/web.sh serves it ---------------------------------------------
const server = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', '--directory', webDir],
  { env: { ...process.env, TRACKLAY_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
const served = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    if (text.includes('\n')) resolve(text);
  });
  server.on('exit', () => resolve(text));
});
const port = Number((served.match(/:(\d+)\//) || [0, 0])[1]);
if (!port) {
  console.error('scripts/serve-web.py did not start');
  process.exit(1);
}
const origin = `http://127.0.0.1:${port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tracklay-bench-'));
const browser = await launchChromium(profile);

async function slow(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kSlowNetwork);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: kSlowCpu });
  return cdp;
}

// Seconds of main-thread work so far (every task: script, style, layout, paint, canvas).
async function mainThread(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function offlineCopyReady(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 600; ++i) {
      const names = (await caches.keys()).filter((n) => n.startsWith('tracklay'));
      let count = 0;
      for (const name of names) count += (await (await caches.open(name)).keys()).length;
      if (names.length === 1 && count >= 7) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  }).catch(() => false);
}

// --- first and later visits on a slow phone -----------------------------------------------------
if (only.includes('first') || only.includes('later')) {
  const first = [];
  const later = [];
  const firstSteps = [];
  const laterSteps = [];
  // The start's steps of the middle run, to see where the time goes.
  const steps = (list) => {
    const times = list[Math.floor(list.length / 2)] || {};
    return Object.entries(times).map(([step, ms]) => `${step} ${Math.round(ms)}`).join(', ');
  };
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kPhone);
    await slow(page);
    await page.goto(`${origin}/index.html`, { timeout: 120000 });
    if (!(await firstFrame(page, 120000))) {
      console.error('no first frame on the first visit');
      break;
    }
    first.push(await page.evaluate(() => window.tracklay.firstFrameMs));
    firstSteps.push(await page.evaluate(() => window.tracklay.times));
    if (only.includes('later') && (await offlineCopyReady(page))) {
      await page.close();
      const again = await context.newPage();
      await again.setViewport(kPhone);
      await slow(again);
      await again.goto(`${origin}/index.html`, { timeout: 120000 });
      if (await firstFrame(again, 120000)) {
        later.push(await again.evaluate(() => window.tracklay.firstFrameMs));
        laterSteps.push(await again.evaluate(() => window.tracklay.times));
      }
    }
    await context.close();
  }
  if (only.includes('first') && first.length) {
    figure('first visit, slow phone: first frame', first, 'ms');
    console.log(`  steps (ms): ${steps(firstSteps)}`);
  }
  if (only.includes('later') && later.length) {
    figure('later visit, slow phone: first frame', later, 'ms');
    console.log(`  steps (ms): ${steps(laterSteps)}`);
  }
}

// --- a level start on a 1080 x 1920 canvas ------------------------------------------------------
if (only.includes('level')) {
  const firstStart = [];
  const firstFrameMs = [];
  const againStart = [];
  const firstTaskMs = [];
  const againFrameMs = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kTallCanvas);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(`${origin}/index.html`);
    await firstFrame(page);
    await pause(1500);
    const finger = player(page);
    await finger.press('startBtn');
    await pause(1000);
    // From the press on the package (a package open from the start, without a tutorial) until
    // the level's screen is still.
    const measure = async (press) => {
      await page.evaluate(() => {
        window.tracklay.stats.maxMs = 0;
        window.tracklay.stats.maxTaskMs = 0;
      });
      const before = await mainThread(cdp);
      await press();
      await pause(1500);
      const work = (await mainThread(cdp)) - before;
      const heaviest = await page.evaluate(() => window.tracklay.stats.maxMs);
      const task = await page.evaluate(() => window.tracklay.stats.maxTaskMs);
      return { work: work * 1000, heaviest, task };
    };
    const start = await measure(() => finger.press('Package_PORTAL'));
    firstStart.push(start.work);
    firstFrameMs.push(start.heaviest);
    firstTaskMs.push(start.task);
    // Out of the level and into the next: the board's pictures are made.
    await page.keyboard.press('Escape');
    await pause(500);
    await finger.press('Yes');
    await pause(1500);
    await finger.press('startBtn');
    await pause(1000);
    const again = await measure(() => finger.press('Package_PORTAL'));
    againStart.push(again.work);
    againFrameMs.push(again.heaviest);
    await context.close();
  }
  figure('level start on a 1080 x 1920 canvas: main thread from the press to a still screen', firstStart, 'ms');
  figure('level start on a 1080 x 1920 canvas: the heaviest frame (the game and its drawing calls)', firstFrameMs, 'ms');
  figure('level start on a 1080 x 1920 canvas: the heaviest of the tasks that make pictures a frame put off',
    firstTaskMs, 'ms');
  figure('another level start after it: main thread from the press to a still screen', againStart, 'ms');
  figure('another level start after it: the heaviest frame', againFrameMs, 'ms');
}

// --- a train driving on the phone's CPU-drawn canvas --------------------------------------------
if (only.includes('train')) {
  const perSecond = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kPhone);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
    await firstFrame(page);
    await pause(1000);
    const laid = await player(page).solveFirstLevel();
    await laid.go();
    await pause(300);  // the train is off
    const framesBefore = await page.evaluate(() => window.tracklay.stats.frames);
    const before = await mainThread(cdp);
    const t0 = Date.now();
    await pause(1500);
    const work = (await mainThread(cdp)) - before;
    const seconds = (Date.now() - t0) / 1000;
    const frames = (await page.evaluate(() => window.tracklay.stats.frames)) - framesBefore;
    if (frames < seconds * 20) console.error(`the train did not drive the whole time (${frames} frames)`);
    perSecond.push((work * 1000) / seconds);
    await context.close();
  }
  figure('a train driving on a 1082 x 2402 CPU-drawn canvas: main thread', perSecond, 'ms a second');
}

await browser.close();
server.kill();
fs.rmSync(profile, { recursive: true, force: true });
