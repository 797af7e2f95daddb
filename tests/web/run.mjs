// Plays the browser build in the installed headless Chromium: scenario scripts inside the
// page, then a level by touch at a phone's size, with screenshots of the page and of the
// desktop build's drawing of the same scene.
//
//   node tests/web/run.mjs [--web build/web] [--desktop build/release/tracklay] [--out DIR]
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { firstFrame, kPhone, launchChromium, pause, player } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? path.resolve(process.argv[i + 1]) : fallback;
};
const webDir = option('--web', path.join(root, 'build/web'));
const desktop = option('--desktop', path.join(root, 'build/release/tracklay'));
const outDir = option('--out', path.join(root, 'build/web-test'));
const scenarios = path.join(root, 'tests/scenarios');
fs.mkdirSync(outDir, { recursive: true });

// Scripts that need no window and no second process; each ends as its first line says.
const kScripts = [
  'solve_simple_level.txt',
  'solve_portal_level.txt',
  'flow_play_simple_first_level.txt',
  'flow_restart_and_exit_confirm.txt',
  'flow_prefs_survive_reload.txt',
  'engine_pointer_and_screenshot.txt',
  'engine_failed_expectation.txt',
  'editor_level_list_presses_only_inside_its_view.txt',
];

let failures = 0;
const figures = {};
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures += 1;
}

// --- a server for the page and the scripts, on 127.0.0.1 ---------------------------------
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.woff2': 'font/woff2', '.txt': 'text/plain',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// A server may be told to answer late, as a bad connection does; it then asks the browser to
// check back with it before using any copy of its own.
const serverDelay = new Map();
const lateAnswers = new Map();
const serve = (request, response) => {
  const port = request.socket.localPort;
  const delay = serverDelay.get(port) || 0;
  if (delay > 0) {
    setTimeout(() => {
      lateAnswers.set(port, (lateAnswers.get(port) || 0) + 1);
      serveNow(request, response, 'no-cache');
    }, delay);
    return;
  }
  serveNow(request, response);
};
const serveNow = (request, response, cacheControl) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  let file = decodeURIComponent(url.pathname);
  if (file === '/') file = '/index.html';
  const base = file.startsWith('/scenarios/') ? scenarios : webDir;
  const rel = file.startsWith('/scenarios/') ? file.slice('/scenarios/'.length) : file.slice(1);
  const full = path.resolve(base, rel);
  if (!full.startsWith(base + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': kTypes[path.extname(full)] || 'application/octet-stream' };
  if (cacheControl) headers['Cache-Control'] = cacheControl;
  response.writeHead(200, headers);
  fs.createReadStream(full).pipe(response);
};
const server = http.createServer(serve);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- scripts/web.sh's server sends the compressed copies to a browser that takes them ------
{
  const child = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', '--directory', webDir],
    { env: { ...process.env, TRACKLAY_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise((resolve) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text);
    });
    child.on('exit', () => resolve(text));
  });
  const port = Number((line.match(/:(\d+)\//) || [0, 0])[1]);
  const get = (file, encoding) => new Promise((resolve) => {
    const headers = encoding === null ? {} : { 'Accept-Encoding': encoding };
    http.get({ host: '127.0.0.1', port, path: '/' + file, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', () => resolve(null));
  });
  const decode = (reply) => {
    const coding = reply.headers['content-encoding'];
    return coding === 'br' ? zlib.brotliDecompressSync(reply.body)
      : coding === 'gzip' ? zlib.gunzipSync(reply.body) : reply.body;
  };
  const cases = [
    { file: 'index.wasm', accept: 'gzip, deflate, br', coding: 'br', type: 'application/wasm' },
    { file: 'index.data', accept: 'gzip', coding: 'gzip', type: 'application/octet-stream' },
    { file: 'index.js', accept: 'br;q=0, gzip', coding: 'gzip', type: 'text/javascript' },
    { file: 'page.js', accept: null, coding: undefined, type: 'text/javascript' },
    { file: 'manifest.webmanifest', accept: 'br', coding: undefined, type: 'application/manifest+json' },
  ];
  let small = 0;
  let large = 0;
  for (const c of cases) {
    const reply = port > 0 ? await get(c.file, c.accept) : null;
    const plain = fs.readFileSync(path.join(webDir, c.file));
    const ok = reply !== null && reply.headers['content-encoding'] === c.coding &&
      (reply.headers['content-type'] || '').startsWith(c.type) && decode(reply).equals(plain) &&
      (reply.headers.vary || '').includes('Accept-Encoding');
    check(ok, `scripts/web.sh serves ${c.file} to "${c.accept}" as ${c.coding || 'plain'} ` +
      `(${reply && reply.headers['content-encoding']}, ${reply && reply.body.length} of ${plain.length} bytes)`);
    if (c.file.startsWith('index.')) {
      small += reply ? reply.body.length : 0;
      large += plain.length;
    }
  }
  figures['wasm, data and script bytes as sent (br, gzip, gzip) of plain'] = `${small} of ${large}`;
  child.kill();
}

// --- the installed Chromium, headless, with a fresh profile ----------------------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tracklay-chromium-'));
const browser = await launchChromium(profile);

function savePng(dataUrl, file) {
  fs.writeFileSync(file, Buffer.from(dataUrl.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

async function runScript(name) {
  const text = fs.readFileSync(path.join(scenarios, name), 'utf8');
  const wanted = Number((text.match(/^# expect-exit (\d+)/) || [0, 0])[1]);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // The game's flags from the script's "# args:" line, as the desktop run takes them.
  const flags = (text.match(/^# args: (.*)$/m) || [0, ''])[1].trim();
  const query = flags ? `&args=${encodeURIComponent(flags)}` : '';
  await page.goto(`${origin}/index.html?script=scenarios/${name}${query}`);
  await page.waitForFunction(() => document.title.startsWith('tracklay: '), { timeout: 120000 });
  const title = await page.title();
  const ok = wanted === 0 ? title === 'tracklay: pass' : title.startsWith('tracklay: fail: ') && title.includes('failed');
  check(ok && errors.length === 0, `script ${name}: "${title}"${errors.length ? ' ' + errors.join('; ') : ''}`);
  const shots = await page.evaluate(() => window.tracklay.shots);
  for (const [file, data] of Object.entries(shots)) {
    savePng(data, path.join(outDir, `${path.basename(name, '.txt')}-${path.basename(file)}`));
  }
  figures[`script ${name} ms`] = Math.round(await page.evaluate(() => window.tracklay.scriptMs));
  await context.close();
}

if (!process.argv.includes('--touch-only')) {
  for (const name of kScripts) await runScript(name);
  // The developer's level list on the canvas: its third column is cut at the panel's right
  // edge (x 1040 of 1080), so the strip beside the panel is one plain colour.
  const shot = path.join(outDir, 'editor_level_list_presses_only_inside_its_view-level_list.png');
  const spread = (box) => Number(execFileSync('convert', [shot, '-crop', box, '+repage', '-format',
    '%[fx:standard_deviation]', 'info:'], { encoding: 'utf8' }));
  const beside = spread('34x1440+1043+330');
  const inside = spread('34x1440+1000+330');
  check(beside < 0.002 && inside > 0.02,
    `the level list's third column is cut at its panel's edge (spread ${beside} beside, ${inside} inside)`);
}

// What the canvas shows against the same frame drawn whole: the pixels that differ, and what
// was drawn until then.
function againstWhole(page) {
  return page.evaluate(() => {
    const c = window.tracklay.canvas;
    const context = c.getContext('2d');
    const drawn = window.tracklay.drawn;
    const partial = { frames: drawn.frames, whole: drawn.whole, pixels: drawn.pixels, putOff: drawn.putOff };
    const before = context.getImageData(0, 0, c.width, c.height).data;
    Module._tracklay_web_redraw_whole();
    const after = context.getImageData(0, 0, c.width, c.height).data;
    let differing = 0;
    for (let i = 0; i < before.length; i += 4) {
      const d = Math.abs(before[i] - after[i]) + Math.abs(before[i + 1] - after[i + 1]) +
        Math.abs(before[i + 2] - after[i + 2]);
      if (d > 6) differing += 1;
    }
    return { differing, partial, share: partial.pixels / Math.max(1, partial.frames - partial.whole) / (c.width * c.height) };
  });
}

// --- a level by touch at a phone's size -------------------------------------------------------
const kPrefsKey = 'tracklay/prefs.json';
const context = await browser.createBrowserContext();
const page = await context.newPage();
const consoleErrors = [];
const touchLog = [];
page.on('console', (m) => {
  touchLog.push(m.text());
  if (m.type() === 'error') consoleErrors.push(m.text());
});
page.on('pageerror', (e) => consoleErrors.push(String(e)));
await page.setViewport(kPhone);
const finger = player(page);
const { locate, tap, pieceCell } = finger;
const balance = () => page.evaluate((key) => {
  const text = localStorage.getItem(key);
  return text === null ? null : JSON.parse(text).balance ?? null;
}, kPrefsKey);

// A second tab of the game rests at the title while this one plays: see "two tabs" below.
const tabB = await context.newPage();
const tabBErrors = [];
tabB.on('pageerror', (e) => tabBErrors.push(String(e)));
tabB.on('console', (m) => {
  if (m.type() === 'error') tabBErrors.push(m.text());
});
await tabB.setViewport(kPhone);
await tabB.goto(`${origin}/index.html`);
await firstFrame(tabB);
await page.bringToFront();
await page.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
await firstFrame(page);
figures['page load to first frame ms'] = Math.round(await page.evaluate(() => window.tracklay.firstFrameMs));
check(await page.evaluate(() => {
  const c = window.tracklay.canvas;
  const box = c.getBoundingClientRect();
  // Whole device pixels, never more than the screen has, shown one to one (a canvas
  // stretched by a fraction of a pixel repeats one edge's column at the other).
  return c.width === Math.floor(412 * 2.625) && c.height === Math.floor(915 * 2.625) &&
    Math.abs(box.width * 2.625 - c.width) < 0.1 && Math.abs(box.height * 2.625 - c.height) < 0.1;
}), 'the canvas has the screen\'s whole device pixels, shown one to one');
await pause(1000);
await page.screenshot({ path: path.join(outDir, 'phone-level-start.png') });

const before = await balance();
const laid = await finger.solveFirstLevel();
check(laid.line3 && (await pieceCell(laid.line3)) === '2,2',
  `a straight piece dragged out of the inventory lies on 2,2 (${laid.line3 && await pieceCell(laid.line3)})`);
check(laid.angel && (await pieceCell(laid.angel)) === '5,2', 'a corner piece lies on 5,2');
check(laid.line4 && (await pieceCell(laid.line4)) === '5,3', 'a long piece lies on 5,3');
await page.screenshot({ path: path.join(outDir, 'phone-pieces-laid.png') });
await laid.go();
// While the train drives the canvas is drawn again only where things changed: what it shows is
// what drawing the frame whole gives.
await pause(700);
const redrawn = await againstWhole(page);
figures['train driving: frames drawn in parts of all, and their mean share of the canvas'] =
  `${redrawn.partial.frames - redrawn.partial.whole} of ${redrawn.partial.frames}, ${(redrawn.share * 100).toFixed(1)}%`;
check(redrawn.partial.frames - redrawn.partial.whole > 10 && redrawn.differing === 0,
  `the canvas drawn only where things changed is the frame drawn whole (${redrawn.differing} pixels differ)`);
const t0 = Date.now();
while (Date.now() - t0 < 40000 && (await balance()) !== 8) await pause(250);
const paid = await balance();
check(before === null && paid === 8, `the train drives home and the level pays: balance ${before} -> ${paid}`);
await pause(1500);
await page.screenshot({ path: path.join(outDir, 'phone-level-complete.png') });
fs.writeFileSync(path.join(outDir, 'phone-console.txt'), touchLog.join('\n') + '\n');
const played = await page.evaluate(() => window.tracklay.playedClips);
check(played.includes('level_complete'), `the completion sound is asked for (${played.join(', ')})`);
check(['lift', 'move', 'rotate', 'train_leave', 'train_arrive'].every((c) => played.includes(c)),
  `a piece lifted, laid and turned and the train leaving and arriving sound (${played.join(', ')})`);
const music = await page.evaluate(() => ({ track: window.tracklay.music.track,
  playing: !!window.tracklay.music.source, state: window.tracklay.audioState() }));
check(music.track === 'music' && music.playing,
  `the music plays after the first touch (${JSON.stringify(music)})`);

// Two tabs: B rested at the title (with its own old copy of the preferences) while A won the
// level. B's write (the sound switched off) keeps what A earned, and B shows A's balance and
// progress (it builds its scene again from the store; tests/app plays the catalogue part).
{
  await tabB.bringToFront();
  await pause(600);
  const tapB = async (name) => {
    const box = await tabB.evaluate((n) => window.tracklay.locate(n), name);
    if (!box) return false;
    await tabB.touchscreen.touchStart(box.x, box.y);
    await pause(40);
    await tabB.touchscreen.touchEnd();
    await pause(700);
    return true;
  };
  const tapped = (await tapB('startBtn')) && (await tapB('volumeOffBtn'));
  const stored = await tabB.evaluate((key) => JSON.parse(localStorage.getItem(key)), kPrefsKey);
  check(tapped && stored.balance === 8 && stored.SIMPLE_0 === 1 && stored.VOLUME === 0,
    `a write in the other tab keeps this tab's coins and level (${JSON.stringify(stored)})`);
  const shown = await tabB.evaluate(() => window.tracklay.shownText('PanelBalance'));
  const rebuilt = await tabB.evaluate(() => window.tracklay.logged('Progress made in another game came in'));
  check(shown === '8' && rebuilt,
    `the other tab shows the same balance (${shown}) and took in the level won (its scene built again)`);
  const onPanel = await tabB.evaluate(() => !!window.tracklay.locate('Package_PORTAL') && !window.tracklay.locate('optionBtn'));
  check(onPanel, 'the other tab, built again while it showed the package panel, shows it still');
  check(tabBErrors.length === 0, `no errors in the other tab (${tabBErrors.join(' | ')})`);
  await tabB.close();
  await page.bringToFront();
  // A took in B's write as it happened.
  const aSound = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)).VOLUME, kPrefsKey);
  check(aSound === 0 && (await balance()) === 8, 'the first tab keeps its coins beside the other tab\'s change');
}

// A still screen asks for no frames.
await pause(1500);
const framesA = await page.evaluate(() => window.tracklay.stats.frames);
await pause(1500);
const framesB = await page.evaluate(() => window.tracklay.stats.frames);
check(framesA === framesB, `a still screen runs no frames (${framesA} then ${framesB})`);
const stats = await page.evaluate(() => window.tracklay.frameStats());
figures['frames played'] = stats.frames;
figures['frame logic ms, mean'] = +stats.logicMs.toFixed(3);
figures['frame logic ms, max'] = +stats.logicMaxMs.toFixed(2);
figures['frame drawing ms, mean'] = +stats.drawMs.toFixed(3);
figures['frame drawing ms, max'] = +stats.drawMaxMs.toFixed(2);

// Turned on its side, the page re-fits the canvas and draws again.
await page.setViewport({ ...kPhone, width: kPhone.height, height: kPhone.width });
await page.waitForFunction(() => window.tracklay.canvas.width === Math.floor(915 * 2.625) &&
  window.tracklay.canvas.height === Math.floor(412 * 2.625), { timeout: 10000 }).catch(() => {});
await pause(500);
const framesC = await page.evaluate(() => window.tracklay.stats.frames);
check(framesC > framesB && (await page.evaluate(() => window.tracklay.canvas.width)) === Math.floor(915 * 2.625),
  `turning the phone re-fits the canvas and redraws (${framesB} then ${framesC} frames)`);
await page.screenshot({ path: path.join(outDir, 'phone-turned.png') });

// A flick: a piece thrown out of its button onto a cell in four quick moves, a frame apart,
// lies on that cell (it stands under the finger from the moment it leaves the row).
{
  const flick = await context.newPage();
  await flick.setViewport(kPhone);
  await flick.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
  await flick.waitForFunction(() => window.tracklay && window.tracklay.firstFrameMs !== null, { timeout: 60000 });
  await pause(1000);
  const from = await flick.evaluate(() => window.tracklay.locate('Inv_LINE4_2'));
  const to = await flick.evaluate(() => window.tracklay.cellToPage(5, 3));
  if (from && to) {
    await flick.touchscreen.touchStart(from.x, from.y);
    await pause(16);
    for (let i = 1; i <= 4; i++) {
      await flick.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 4, from.y + ((to.y - from.y) * i) / 4);
      await pause(16);
    }
    await flick.touchscreen.touchEnd();
    await pause(300);
  }
  let landed = 'no piece';
  for (let n = 0; n < 40 && landed === 'no piece'; n++) {
    const piece = await flick.evaluate((name) => window.tracklay.locate(name), `Obj_LINE4_${n}`);
    if (piece && to && Math.abs(piece.x - to.x) < 2 && Math.abs(piece.y - to.y) < 2) landed = '5,3';
    else if (piece) landed = `${Math.round(piece.x)},${Math.round(piece.y)} on the page`;
  }
  check(from && to && landed === '5,3', `a piece flicked out of the row lands on the cell under the finger (${landed})`);
  await flick.screenshot({ path: path.join(outDir, 'phone-flick.png') });
  await flick.close();
}

// A finger resting in a level runs no frames either: on an empty cell of the board, and
// holding a piece it pulled out of the row (which then still lies where it is carried).
{
  const rest = await context.newPage();
  await rest.setViewport(kPhone);
  await rest.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
  await firstFrame(rest);
  await pause(1000);
  const hand = player(rest);
  const frames = () => rest.evaluate(() => window.tracklay.stats.frames);
  const still = async () => {
    await pause(300);
    const a = await frames();
    await pause(1000);
    return [a, await frames()];
  };
  const grass = await hand.cell(4, 6);
  await rest.touchscreen.touchStart(grass.x, grass.y);
  const [onGrassA, onGrassB] = await still();
  await rest.touchscreen.touchEnd();
  check(onGrassA === onGrassB, `a finger resting on the board runs no frames (${onGrassA} then ${onGrassB})`);

  const from = await hand.locate('Inv_LINE3_0');
  await rest.touchscreen.touchStart(from.x, from.y);
  let at = from;
  for (let i = 1; i <= 4; i++) {
    at = { x: from.x, y: from.y - from.h * 0.4 * i };
    await rest.touchscreen.touchMove(at.x, at.y);
    await pause(40);
  }
  const [heldA, heldB] = await still();
  let piece = null;
  for (let n = 0; n < 40 && !piece; n++) {
    if (await hand.locate(`Obj_LINE3_${n}`)) piece = `Obj_LINE3_${n}`;
  }
  if (piece) {
    const held = await hand.locate(piece);
    const target = await hand.cell(2, 2);
    for (let i = 1; i <= 6; i++) {
      const t = i / 6;
      await rest.touchscreen.touchMove(at.x + (target.x - held.x) * t, at.y + (target.y - held.y) * t);
      await pause(40);
    }
    await pause(100);
  }
  await rest.touchscreen.touchEnd();
  await pause(300);
  const lies = piece ? await hand.pieceCell(piece) : 'no piece';
  check(piece && heldA === heldB, `a finger holding a piece still runs no frames (${heldA} then ${heldB})`);
  check(lies === '2,2', `the piece held still then carried lies where it is carried (${lies})`);
  await rest.close();
}

// Progress survives closing the page: a new page of the same site finds the balance.
const again = await context.newPage();
await again.goto(`${origin}/index.html`);
await firstFrame(again);
check((await again.evaluate((key) => JSON.parse(localStorage.getItem(key)).SIMPLE_0, kPrefsKey)) === 1,
  'the completed level is kept in local storage');
check(consoleErrors.length === 0, `no errors in the console (${consoleErrors.join(' | ')})`);
check(await again.evaluate(() => document.fonts.check('24px TracklayText')), 'the text font is loaded');

// A bad stored value is dropped and logged, the original kept aside whole; what the player
// earned stays.
const bad = again;
const logged = [];
bad.on('console', (m) => logged.push(m.text()));
const kBadDocument = '{"balance": 12, "wagon_count": "two"}';
await bad.evaluate((key, text) => localStorage.setItem(key, text), kPrefsKey, kBadDocument);
await bad.goto(`${origin}/index.html`);
await firstFrame(bad);
const kept = await bad.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(key + '.corrupt-'))
  .map((k) => localStorage.getItem(k)), kPrefsKey);
check(kept.length === 1 && kept[0] === kBadDocument, 'the original preference document is kept aside whole');
check(logged.some((line) => line.includes(`preferences local storage ${kPrefsKey}: dropped "wagon_count"`)),
  'the bad value is named in the log');
const now = await bad.evaluate((key) => JSON.parse(localStorage.getItem(key)), kPrefsKey);
check(now.balance === 12 && !('wagon_count' in now), `the balance stays and the bad value is gone (${JSON.stringify(now)})`);

// A NUL byte in the stored document: the store reads what it can and the copy put aside is
// the whole original, NUL and all (through C++ it used to stop at the NUL).
{
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await firstFrame(page);
  const kNul = '{"hint_count": 4,\u0000 "balance": 21, "lang": 1}';
  await page.evaluate((key, text) => {
    for (const k of Object.keys(localStorage)) if (k.startsWith(key + '.corrupt-')) localStorage.removeItem(k);
    localStorage.setItem(key, text);
  }, kPrefsKey, kNul);
  await page.reload();
  await firstFrame(page);
  const aside = await page.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(key + '.corrupt-'))
    .map((k) => localStorage.getItem(k)), kPrefsKey);
  check(aside.length === 1 && aside[0] === kNul,
    `a document with a NUL byte is kept aside whole (${JSON.stringify(aside.map((t) => t.length))} of ${kNul.length} characters)`);
  const mended = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), kPrefsKey);
  check(mended.balance === 21 && mended.hint_count === 4,
    `the keys on both sides of the NUL byte stay (${JSON.stringify(mended)})`);

  // A balance stored below 0 reads as 0, and says so.
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  await page.evaluate((key) => localStorage.setItem(key, '{"balance": -50, "lang": 1}'), kPrefsKey);
  await page.reload();
  await firstFrame(page);
  const mendedBalance = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)).balance, kPrefsKey);
  check(mendedBalance === 0 && said.some((line) => line.includes('balance -50 is below 0')),
    `a balance stored below 0 reads as 0 and is logged (stored ${mendedBalance})`);
  await page.close();
}
await context.close();

// The title screen in a phone's page: no quit button (there is nothing to quit to), the back
// gesture reaches the game's back key, a finger resting on the screen runs no frames.
{
  const home = await browser.createBrowserContext();
  const page = await home.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport(kPhone);
  await page.goto(`${origin}/index.html`);
  await firstFrame(page);
  await pause(800);
  const near = (name) => page.evaluate((n) => window.tracklay.locate(n), name);
  check((await near('exitGameBtn')) === null && (await near('optionBtn')) !== null,
    'the title screen shows no quit button in the browser');
  const tapAt = async (box) => {
    await page.touchscreen.touchStart(box.x, box.y);
    await pause(40);
    await page.touchscreen.touchEnd();
    await pause(400);
  };
  await tapAt(await near('optionBtn'));
  const opened = (await near('OptionDialog(Clone)')) !== null || (await near('OptionDialog')) !== null;
  const address = page.url();
  await page.goBack({ timeout: 5000 }).catch(() => {});
  await pause(600);
  const closed = (await near('OptionDialog(Clone)')) === null && (await near('OptionDialog')) === null;
  check(opened && closed && page.url() === address,
    `the back gesture closes the options dialog and stays in the game (opened ${opened}, closed ${closed}, ${page.url()})`);

  // A finger held still on the title: after the press's own frames, none until it moves.
  const start = await near('optionBtn');
  await page.touchscreen.touchStart(start.x - start.w, start.y - 3 * start.h);
  await pause(300);
  const heldA = await page.evaluate(() => window.tracklay.stats.frames);
  await pause(1000);
  const heldB = await page.evaluate(() => window.tracklay.stats.frames);
  await page.touchscreen.touchEnd();
  check(heldA === heldB, `a finger resting on the screen runs no frames (${heldA} then ${heldB})`);

  // Back on the title leaves the page for the one before it.
  await page.goto(`${origin}/index.html?args=`);
  await firstFrame(page);
  await pause(500);
  await tapAt({ x: 5, y: 5 });  // a touch: the page makes its own history entry
  const before = page.url();
  await page.goBack({ timeout: 5000 }).catch(() => {});
  await page.waitForFunction((url) => window.location.href !== url, { timeout: 5000 }, before).catch(() => {});
  check(page.url() === `${origin}/index.html`, `back on the title screen leaves the page (${page.url()})`);
  check(errors.length === 0, `no page errors on the title screen (${errors.join(' | ')})`);
  await home.close();
}

// Installable: the manifest and its icons, and Chromium's own verdict on the page.
{
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
  const pngSize = (file) => {
    const bytes = fs.readFileSync(path.join(webDir, file));
    const signature = bytes.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]));
    return signature ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : 'not a PNG';
  };
  const icons = (manifest.icons || []).map((icon) => ({ ...icon, real: pngSize(icon.src) }));
  const has = (sizes, purpose) => icons.some((i) => i.sizes === sizes && i.real === sizes &&
    (i.purpose || 'any').split(' ').includes(purpose));
  check(manifest.name && manifest.short_name && ['standalone', 'fullscreen'].includes(manifest.display) &&
    manifest.orientation === 'portrait' && manifest.theme_color === '#9ccc65' &&
    manifest.background_color === '#9ccc65' && has('192x192', 'any') && has('512x512', 'any') &&
    has('512x512', 'maskable'),
  `the manifest names the game, its colours and its icons (${JSON.stringify(icons.map((i) => `${i.src} ${i.real}`))})`);
  // The browser's own profile: it installs nothing from a private window.
  const page = await browser.defaultBrowserContext().newPage();
  await page.goto(`${origin}/index.html`);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the offline copy's control
  await firstFrame(page);
  const session = await page.createCDPSession();
  const verdict = await session.send('Page.getInstallabilityErrors');
  const { url, errors, data } = await session.send('Page.getAppManifest');
  check(verdict.installabilityErrors.length === 0 && url.endsWith('/manifest.webmanifest') && errors.length === 0,
    `Chromium finds the page installable (${JSON.stringify(verdict.installabilityErrors)} ${JSON.stringify(errors)})`);
  check(JSON.parse(data).icons.length === 3, 'the manifest the browser reads is the built one');
  // Left open: with its last page closed the browser would quit.
  await page.goto('about:blank');
}

// After one visit the game opens from its offline copy first: with the site gone, and
// behind a server that answers 20 s late (a bad connection) and asks to check back each time.
{
  const site = http.createServer(serve);
  await new Promise((resolve) => site.listen(0, '127.0.0.1', resolve));
  const port = site.address().port;
  const siteOrigin = `http://127.0.0.1:${port}`;
  const away = await browser.createBrowserContext();
  const first = await away.newPage();
  await first.goto(`${siteOrigin}/index.html`);
  await firstFrame(first);
  const copied = await first.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200; ++i) {
      const names = (await caches.keys()).filter((n) => n.startsWith('tracklay-'));
      if (names.length === 1) {
        const count = (await (await caches.open(names[0])).keys()).length;
        if (count >= 11) return count;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    return 0;
  });
  serverDelay.set(port, 20000);
  const late = await away.newPage();
  const t0 = Date.now();
  await late.goto(`${siteOrigin}/index.html`, { waitUntil: 'domcontentloaded', timeout: 10000 }).catch(() => {});
  const lateOpened = await late.waitForFunction(() => window.tracklay && window.tracklay.firstFrameMs !== null,
    { timeout: 10000 }).then(() => true, () => false);
  const lateMs = Date.now() - t0;
  const answered = lateAnswers.get(port) || 0;
  figures['offline copy behind a server 20 s late, first frame ms'] = lateMs;
  // Its first frame came before the server had answered anything: nothing waited for it.
  check(copied >= 11 && lateOpened && answered === 0,
    `behind a server 20 s late the game opens from its offline copy without waiting (${copied} files kept, ` +
    `first frame after ${lateMs} ms, ${answered} late answers by then)`);
  await late.close();
  site.closeAllConnections();
  await new Promise((resolve) => site.close(resolve));
  const offline = await away.newPage();
  await offline.goto(`${siteOrigin}/index.html`).catch(() => {});
  const opened = await offline.waitForFunction(() => window.tracklay && window.tracklay.firstFrameMs !== null,
    { timeout: 30000 }).then(() => true, () => false);
  check(opened, 'with the site gone the game opens from its offline copy');
  await away.close();
  // The closed context's offline copy takes a moment to go: a context made meanwhile fails.
  await pause(500);
}

// --- a phone turned sideways: the board at full height between two columns --------------------
{
  const turned = await browser.createBrowserContext();
  for (const [w, h, dpr] of [[915, 412, 2.625], [740, 360, 3], [1200, 700, 1]]) {
    const p = await turned.newPage();
    await p.setViewport({ width: w, height: h, deviceScaleFactor: dpr, isMobile: dpr > 1, hasTouch: dpr > 1 });
    await p.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
    await firstFrame(p);
    await pause(1000);
    await p.screenshot({ path: path.join(outDir, `landscape-${w}x${h}.png`) });
    // The title screen and the package panel on the same screen.
    const menu = await turned.newPage();
    await menu.setViewport({ width: w, height: h, deviceScaleFactor: dpr, isMobile: dpr > 1, hasTouch: dpr > 1 });
    await menu.goto(`${origin}/index.html`);
    await firstFrame(menu);
    await pause(1000);
    await menu.screenshot({ path: path.join(outDir, `landscape-title-${w}x${h}.png`) });
    const start = await menu.evaluate(() => window.tracklay.locate('startBtn'));
    if (start && dpr > 1) {
      await menu.touchscreen.touchStart(start.x, start.y);
      await pause(40);
      await menu.touchscreen.touchEnd();
    } else if (start) {
      await menu.mouse.click(start.x, start.y);
    }
    await pause(800);
    await menu.screenshot({ path: path.join(outDir, `landscape-packages-${w}x${h}.png`) });
    if (w === 915) {
      // At 915 x 412 the package panel's buttons take a finger and its texts an eye.
      const panel = await menu.evaluate(() => {
        const t = window.tracklay;
        const buttons = {};
        for (const name of ['backBtn', 'Package_TUTORIAL', 'Package_SMALL', 'LevelsBtn_TUTORIAL',
          'LevelsBtn_PORTAL', 'DailyBtn', 'languageBtn']) {
          const box = t.locate(name);
          buttons[name] = box ? Math.round(Math.min(box.w, box.h)) : 0;
        }
        // The page has no quit button; of the sound buttons the one shown.
        const sound = t.locate('volumeOffBtn') || t.locate('volumeOnBtn');
        buttons.sound = sound ? Math.round(Math.min(sound.w, sound.h)) : 0;
        t.drawn.smallestText = Infinity;
        Module._tracklay_web_redraw_whole();
        return { buttons, text: t.drawn.smallestText / window.devicePixelRatio,
          inside: ['DailyBtn', 'languageBtn', 'Package_SMALL'].every((n) => {
            const box = t.locate(n);
            return box && box.y + box.h / 2 <= window.innerHeight && box.x + box.w / 2 <= window.innerWidth;
          }) };
      });
      check(Object.values(panel.buttons).every((v) => v >= 44),
        `turned sideways at 915 x 412 every button of the package panel is at least 44 CSS px (${JSON.stringify(panel.buttons)})`);
      check(panel.text >= 12,
        `turned sideways at 915 x 412 every text of the package panel is at least 12 CSS px (${panel.text.toFixed(1)})`);
      check(panel.inside, 'turned sideways at 915 x 412 the package panel fits the screen');
    }
    await menu.close();
    if (w !== 915) {
      await p.close();
      continue;
    }
    // At 915 x 412 every cell, button and text is large enough for a finger and an eye.
    const sizes = await p.evaluate(() => {
      const t = window.tracklay;
      const a = t.cellToPage(0, 0);
      const b = t.cellToPage(1, 0);
      const c = t.cellToPage(0, 1);
      const buttons = {};
      for (const name of ['restartBtn', 'exitBtn', 'solvableBtn', 'buy', 'HelpBtn', 'Inv_LINE3_0', 'Inv_ANGEL_1',
        'Inv_LINE4_2']) {
        const box = t.locate(name);
        buttons[name] = box ? Math.round(Math.min(box.w, box.h)) : 0;
      }
      t.drawn.smallestText = Infinity;
      Module._tracklay_web_redraw_whole();
      return { cell: Math.min(Math.abs(b.x - a.x), Math.abs(c.y - a.y)), buttons,
        text: t.drawn.smallestText / window.devicePixelRatio };
    });
    check(sizes.cell >= 32, `turned sideways at 915 x 412 a cell is at least 32 CSS px (${sizes.cell.toFixed(1)})`);
    check(Object.values(sizes.buttons).every((v) => v >= 44),
      `turned sideways at 915 x 412 every button is at least 44 CSS px (${JSON.stringify(sizes.buttons)})`);
    check(sizes.text >= 12, `turned sideways at 915 x 412 every text is at least 12 CSS px (${sizes.text.toFixed(1)})`);
    // A piece comes out of the inventory column sideways, toward the board, and lies where it
    // is carried.
    const finger = player(p);
    const laid = await finger.layPiece('Inv_LINE3_0', 'LINE3', 2, 2, { sideways: true });
    check(laid && (await finger.pieceCell(laid)) === '2,2',
      `turned sideways a piece pulled out of the inventory column lies on 2,2 (${laid && await finger.pieceCell(laid)})`);
    await p.screenshot({ path: path.join(outDir, 'landscape-915x412-laid.png') });
    await p.close();
  }
  await turned.close();
}

// --- the play aids by touch: a package's level grid, and the solvability check ------------
{
  const aids = await browser.createBrowserContext();
  const p = await aids.newPage();
  await p.setViewport(kPhone);
  await p.goto(`${origin}/index.html`);
  await firstFrame(p);
  await pause(1000);
  const tapNamed = async (name) => {
    const at = await p.evaluate((n) => window.tracklay.locate(n), name);
    if (!at) return false;
    await p.touchscreen.touchStart(at.x, at.y);
    await pause(40);
    await p.touchscreen.touchEnd();
    await pause(500);
    return true;
  };
  await tapNamed('startBtn');
  check(await tapNamed('LevelsBtn_TUTORIAL'), 'an open package has its level grid button');
  const grid = await p.evaluate(() => window.tracklay.locate('Level_TUTORIAL_1'));
  check(grid !== null, 'a touch on it opens the package\'s level grid');
  await p.screenshot({ path: path.join(outDir, 'phone-level-grid.png') });
  await tapNamed('Level_TUTORIAL_1');
  await pause(1000);
  check((await p.evaluate(() => window.tracklay.locate('solvableBtn'))) !== null,
    'a touch on the first level plays it');
  // A level's first frame waits until its pictures are made (in short tasks after it), then
  // the whole play screen is there: the canvas is the frame drawn whole.
  const started = await againstWhole(p);
  figures['level started by touch: frames put off until their pictures were made'] = started.partial.putOff;
  check(started.differing === 0,
    `the level started by touch shows its whole first screen (${started.differing} pixels differ from the frame drawn whole)`);
  check(await tapNamed('solvableBtn'), 'the play screen has the solvability check');
  // The answer's line (phone-solvable.png shows its words).
  check((await p.evaluate(() => window.tracklay.locate('solvableText'))) !== null,
    'a touch on it shows the answer under the top bar');
  // Searched a slice a frame, the answer comes, and it is an answer.
  let said = '';
  for (let i = 0; i < 60 && !/solvable|this way/i.test(said); i++) {
    await pause(50);
    said = await p.evaluate(() => window.tracklay.shownText('solvableText'));
  }
  check(said === 'Still solvable', `the check answers the level as it starts: "${said}"`);
  await p.screenshot({ path: path.join(outDir, 'phone-solvable.png') });
  await aids.close();
}

// --- undo and redo by touch, and by the keys -------------------------------------------------
{
  const ctx = await browser.createBrowserContext();
  const p = await ctx.newPage();
  await p.setViewport(kPhone);
  await p.goto(`${origin}/index.html?args=${encodeURIComponent('--level SIMPLE/0')}`);
  await firstFrame(p);
  await pause(1000);
  const finger = player(p);
  const laid = await finger.layPiece('Inv_LINE3_0', 'LINE3', 2, 2);
  check(laid && (await finger.pieceCell(laid)) === '2,2', `undo: a piece laid by touch lies on 2,2 (${laid})`);
  check(await finger.press('undoBtn'), 'the play screen has the undo button');
  await pause(300);
  check(await p.evaluate(() => window.tracklay.logged('Undo')), 'a touch on undo takes the last action back');
  check(laid && (await finger.locate(laid)) === null, 'the piece taken back has left the board');
  check((await finger.locate('Inv_LINE3_0')) !== null || (await finger.locate('Inv_LINE3_3')) !== null,
    'the piece taken back is in the inventory again');
  await p.screenshot({ path: path.join(outDir, 'phone-undo.png') });
  check(await finger.press('redoBtn'), 'the play screen has the redo button');
  await pause(300);
  check(await p.evaluate(() => window.tracklay.logged('Redo')), 'a touch on redo does it again');
  let again = null;
  for (let n = 0; n < 40 && !again; n++) {
    if (`Obj_LINE3_${n}` !== laid && (await finger.locate(`Obj_LINE3_${n}`))) again = `Obj_LINE3_${n}`;
  }
  check(again && (await finger.pieceCell(again)) === '2,2', `redone, the piece lies on 2,2 again (${again})`);
  await p.keyboard.down('Control');
  await p.keyboard.press('KeyZ');
  await p.keyboard.up('Control');
  await pause(300);
  check(again && (await finger.locate(again)) === null, 'Ctrl+Z takes it back');
  await p.keyboard.down('Control');
  await p.keyboard.press('KeyY');
  await p.keyboard.up('Control');
  await pause(300);
  let third = null;
  for (let n = 0; n < 40 && !third; n++) {
    const name = `Obj_LINE3_${n}`;
    if (name !== laid && name !== again && (await finger.locate(name))) third = name;
  }
  check(third !== null, 'Ctrl+Y does it again');
  await ctx.close();
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

// --- the desktop build's drawing of the same scene ---------------------------------------------
if (fs.existsSync(desktop)) {
  const script = path.join(outDir, 'level-start.txt');
  fs.writeFileSync(script, 'frames 1\nstart SIMPLE/0\nframes 60\n');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tracklay-desktop-'));
  execFileSync(desktop, ['--headless', '--window', `${Math.floor(412 * 2.625)}x${Math.floor(915 * 2.625)}`,
    '--script', script, '--data-dir', data, '--seed', '1', '--screenshot', path.join(outDir, 'desktop-level-start.png')],
  { stdio: ['ignore', 'ignore', 'pipe'] });
  fs.rmSync(data, { recursive: true, force: true });
  // The same board, panels and texts: compared at an eighth of the size, where the two
  // drawers' anti-aliasing no longer counts but a missing piece or label does.
  const small = (name) => {
    const out = path.join(outDir, `small-${name}`);
    execFileSync('convert', [path.join(outDir, name), '-resize', '12.5%', out]);
    return out;
  };
  const result = spawnSync('compare', ['-metric', 'RMSE', small('phone-level-start.png'),
    small('desktop-level-start.png'), 'null:'], { encoding: 'utf8' });
  const rmse = Number((result.stderr.match(/\(([0-9.e-]+)\)/) || [0, NaN])[1]);
  figures['phone against desktop, RMSE at 1/8 size'] = rmse;
  check(rmse < 0.02, `the phone page and the desktop build draw the same level start (RMSE ${rmse})`);
}

// What the page loads, as built and as a Brotli-accepting browser gets it.
let bytes = 0;
let sent = 0;
for (const file of ['index.html', 'page.js', 'index.js', 'index.wasm', 'index.data', 'DejaVuSans-web.woff2']) {
  const plain = path.join(webDir, file);
  bytes += fs.statSync(plain).size;
  sent += fs.statSync(fs.existsSync(plain + '.br') ? plain + '.br' : plain).size;
}
figures['page bytes'] = bytes;
figures['page bytes sent with Brotli'] = sent;
for (const [name, value] of Object.entries(figures)) console.log(`figure ${name}: ${value}`);
console.log(failures === 0 ? 'web tests passed' : `${failures} web test(s) failed`);
process.exit(failures === 0 ? 0 : 1);
