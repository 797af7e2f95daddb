// What the browser tests (run.mjs) and the browser benchmark (bench.mjs) share: the installed
// Chromium, the phone they pretend to be, and a player's finger on the game's canvas.
import puppeteer from 'puppeteer-core';

// A phone held upright: Chromium's own Pixel-like profile.
export const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The installed Chromium, headless, on the given fresh profile folder.
export function launchChromium(profile) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: false, // --headless is passed above, as Debian's Chromium takes it
    args,
    userDataDir: profile,
    protocolTimeout: 120000,
    dumpio: process.env.TRACKLAY_CHROMIUM_LOG === '1',
  });
}

// Until the game has drawn its first frame; false when it has not within the time.
export function firstFrame(page, timeout = 60000) {
  return page.waitForFunction(() => window.tracklay && window.tracklay.firstFrameMs !== null, { timeout })
    .then(() => true, () => false);
}

// A finger on the page's canvas, finding things as the game places them.
export function player(page) {
  const touch = page.touchscreen;
  const locate = (name) => page.evaluate((n) => window.tracklay.locate(n), name);
  const cell = (x, y) => page.evaluate((a, b) => window.tracklay.cellToPage(a, b), x, y);
  const made = new Set();

  async function newestPiece(type) {
    for (let n = 0; n < 40; n++) {
      const name = `Obj_${type}_${n}`;
      if (!made.has(name) && (await locate(name))) {
        made.add(name);
        return name;
      }
    }
    return null;
  }

  // Pull a piece out of its inventory button (up out of the row, or sideways toward the board
  // out of the column of a wide screen), carry it so that it lies on the cell, let go.
  async function layPiece(button, type, x, y, { sideways = false } = {}) {
    const from = await locate(button);
    if (!from) return null;
    await touch.touchStart(from.x, from.y);
    let at = { x: from.x, y: from.y };
    for (let i = 1; i <= 4; i++) {
      at = sideways ? { x: from.x - from.w * 0.4 * i, y: from.y } : { x: from.x, y: from.y - from.h * 0.4 * i };
      await touch.touchMove(at.x, at.y);
      await pause(40);
    }
    const piece = await newestPiece(type);
    if (!piece) {
      await touch.touchEnd();
      return null;
    }
    const held = await locate(piece);
    const target = await cell(x, y);
    const offset = { x: at.x - held.x, y: at.y - held.y };
    for (let i = 1; i <= 6; i++) {
      const t = i / 6;
      await touch.touchMove(at.x + (target.x + offset.x - at.x) * t, at.y + (target.y + offset.y - at.y) * t);
      await pause(40);
    }
    await pause(100);
    await touch.touchEnd();
    await pause(150);
    return piece;
  }

  // A tap on a board cell, or on the interface object of that name.
  async function tapAt(box) {
    await touch.touchStart(box.x, box.y);
    await pause(30);
    await touch.touchEnd();
    await pause(150);
  }
  const tap = async (x, y) => tapAt(await cell(x, y));
  async function press(name) {
    const box = await locate(name);
    if (!box) return false;
    await tapAt(box);
    return true;
  }

  async function pieceCell(piece) {
    const p = await locate(piece);
    for (let x = 0; x < 9; x++) {
      for (let y = 0; y < 12; y++) {
        const c = await cell(x, y);
        if (Math.abs(c.x - p.x) < 2 && Math.abs(c.y - p.y) < 2) return `${x},${y}`;
      }
    }
    return 'off the board';
  }

  // SIMPLE/0 as a player lays it: a straight, a corner turned three times, a long straight,
  // and the tap on it that sets the train off. The pieces laid, by name (null: not laid).
  async function solveFirstLevel() {
    const line3 = await layPiece('Inv_LINE3_0', 'LINE3', 2, 2);
    const angel = await layPiece('Inv_ANGEL_1', 'ANGEL', 5, 2);
    for (let i = 0; i < 3; i++) await tap(5, 2);
    const line4 = await layPiece('Inv_LINE4_2', 'LINE4', 5, 3);
    return { line3, angel, line4, go: () => tap(5, 3) };
  }

  return { touch, locate, cell, layPiece, tap, tapAt, press, pieceCell, solveFirstLevel };
}
