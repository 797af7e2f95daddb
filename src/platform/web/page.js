// The page around the browser build: the canvas fitted to the screen, the pictures, the
// text font, Web Audio, local storage, pointer events and the frame requests. Loaded
// before the Emscripten output, which finds everything through Module.page.
(function () {
  'use strict';

  const params = new URLSearchParams(window.location.search);
  const scriptName = params.get('script');
  // The game's own flags, as on the command line: ?args=--level%20SIMPLE/0
  const gameArgs = params.get('args') || '';
  const canvas = document.getElementById('screen');
  // Opaque (every frame covers it) and low latency: the browser shows the canvas without copying
  // all its pixels for every frame, which on a phone's CPU-drawn canvas of 1082 x 2402 cost
  // more than the drawing of a running train itself.
  const ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const loading = document.getElementById('loading');
  const loadedBar = document.getElementById('loaded');
  const note = document.getElementById('note');

  // The local storage entry of the player's preferences (as web_main.cpp names it).
  const kPrefsKey = 'tracklay/prefs.json';
  // Font metrics of DejaVu Sans, as SDL_ttf lays out its lines.
  const kAscent = 0.928;
  const kLineSkip = 1.164;
  // Sprite rasters are kept per size in steps, so a scaling animation reuses a few.
  const kSizeStep = 4;
  const kMaxRasters = 600;

  // The pictures: their files in the packaged data by name, those decoded so far, and those
  // being decoded. In play only what a frame draws is decoded before it (the title screen
  // needs a tenth of them); the rest follow while the page is idle.
  const sources = new Map();
  const pictures = new Map();
  const decoding = new Map();
  // Pictures a frame asked for before they were decoded: the frame is drawn again once they are.
  let awaited = [];
  const rasters = new Map();
  const missing = new Set();
  const clips = new Map();
  let audio = null;
  let map = { sx: 1, sy: 1, h: 1 };
  let frameRequested = false;
  let timer = 0;
  let started = false;

  const page = {
    canvas: canvas,
    shots: {},
    playedClips: [],
    firstFrameMs: null,
    stats: { frames: 0, totalMs: 0, maxMs: 0, maxTaskMs: 0 },
    // When each step of the start was done (ms from the page's start): the code compiled, the
    // data arrived, the runtime up, the pictures and the font ready, the game started.
    times: {},
    // What was drawn: frames, of them whole, the canvas pixels of the areas drawn again, and
    // the frames put off until their pictures were made.
    drawn: { frames: 0, whole: 0, pixels: 0, putOff: 0, smallestText: Infinity },
    state: 'loading',
  };

  function byte(v) {
    return Math.max(0, Math.min(255, Math.round(v * 255)));
  }
  function rgba(r, g, b, a) {
    return 'rgba(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ',' + Math.max(0, Math.min(1, a)) + ')';
  }
  function toY(y) {
    return map.h - y * map.sy;
  }
  function step(px) {
    return Math.max(kSizeStep, Math.ceil(px / kSizeStep) * kSizeStep);
  }

  // --- drawing a frame's draw list -------------------------------------------------------
  // A frame: drawn whole, or (the canvas keeping the last frame's pixels) only inside the areas
  // canvas_drawer.cpp sends, each cleared first.
  let clearStyle = 'rgba(0,0,0,1)';
  function fill(x, y, w, h) {
    ctx.globalCompositeOperation = 'copy';
    ctx.fillStyle = clearStyle;
    ctx.fillRect(x, y, w, h);
    ctx.globalCompositeOperation = 'source-over';
  }
  page.begin = function (w, h, r, g, b, a, whole) {
    map = {
      sx: w > 0 ? canvas.width / w : 1,
      sy: h > 0 ? canvas.height / h : 1,
      h: canvas.height,
    };
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    clearStyle = rgba(r, g, b, a);
    if (whole) fill(0, 0, canvas.width, canvas.height);
    page.drawn.frames += 1;
    page.drawn.whole += whole ? 1 : 0;
  };
  page.area = function (x, y, w, h) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    fill(x, y, w, h);
    page.drawn.pixels += w * h;
  };
  page.areaEnd = function () {
    ctx.restore();
  };

  // A scroll view's commands draw only inside its view: the clip is a save of its own,
  // given back before the next clip or the frame's end.
  let clipped = false;
  page.clip = function (on, x, y, w, h) {
    if (clipped) ctx.restore();
    clipped = on;
    if (!on) return;
    const x0 = x * map.sx;
    const x1 = (x + w) * map.sx;
    const t0 = toY(y);
    const t1 = toY(y + h);
    ctx.save();
    ctx.beginPath();
    ctx.rect(Math.min(x0, x1), Math.min(t0, t1), Math.abs(x1 - x0), Math.abs(t1 - t0));
    ctx.clip();
  };

  page.end = function () {
    if (clipped) {
      ctx.restore();
      clipped = false;
    }
    if (awaited.length) {
      const waits = awaited;
      awaited = [];
      Promise.all(waits).then(() => {
        if (started) Module._tracklay_web_resized();
        requestFrame();
      });
      return;  // not yet the frame to show
    }
    if (page.firstFrameMs === null && started) {
      page.firstFrameMs = performance.now();
      loading.style.display = 'none';
      setTimeout(keepOfflineCopy, 0);
      if (page.state === 'play') setTimeout(warmPictures, 0);
    }
  };

  // A canvas off the page for a raster: an OffscreenCanvas where there is one (no element to
  // make, a cheaper context).
  function newCanvas(w, h) {
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
    const out = document.createElement('canvas');
    out.width = w;
    out.height = h;
    return out;
  }

  function isTinted(r, g, b) {
    return byte(r) !== 255 || byte(g) !== 255 || byte(b) !== 255;
  }
  function rasterKey(name, w, h, r, g, b) {
    return name + '|' + step(w) + 'x' + step(h) + (isTinted(r, g, b) ? '|' + byte(r) + ',' + byte(g) + ',' + byte(b) : '');
  }

  // The picture at a size, tinted: SDL multiplies the colour in, so does this.
  function raster(name, w, h, r, g, b) {
    const image = pictures.get(name);
    if (!image) {
      if (sources.has(name) && !missing.has(name)) {
        awaited.push(decodePicture(name));
        return null;
      }
      if (!missing.has(name)) {
        missing.add(name);
        console.error('Missing picture ' + name);
      }
      return null;
    }
    const iw = step(w);
    const ih = step(h);
    const tinted = isTinted(r, g, b);
    const key = rasterKey(name, w, h, r, g, b);
    let out = rasters.get(key);
    if (out) return out;
    out = newCanvas(iw, ih);
    const c = out.getContext('2d');
    if (tinted) {
      // From the picture's own raster at that size (kept too): the SVG is drawn once.
      const plain = raster(name, w, h, 1, 1, 1);
      c.drawImage(plain, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = rgba(r, g, b, 1);
      c.fillRect(0, 0, iw, ih);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(plain, 0, 0);
    } else {
      c.drawImage(image, 0, 0, iw, ih);
    }
    // Made into pixels now, once: an offscreen canvas would otherwise be drawn anew from its
    // recorded commands whenever the frame drawing it is put on the screen.
    if (out.transferToImageBitmap) out = out.transferToImageBitmap();
    if (rasters.size >= kMaxRasters) rasters.clear();
    rasters.set(key, out);
    return out;
  }

  // Pictures are made for a frame before it is drawn while it has run less than this; past
  // it the rest are made in short tasks after it and the frame is drawn once they are there
  // (a level's first frame would otherwise make some 30 panels and buttons at once). Outside
  // the frames (a test drawing the canvas whole, the first frame behind the loading screen)
  // every picture is made at once.
  const kFrameShareMs = 2;
  const kSliceMs = 4;
  let frameStart = null;
  const owed = new Map();
  page.spriteReady = function (name, w, h, r, g, b) {
    if (w < 0.5 || h < 0.5) return true;
    const image = pictures.get(name);
    if (!image) {
      if (!sources.has(name) || missing.has(name)) return true;  // drawn as nothing, said once
      awaited.push(decodePicture(name));
      return false;
    }
    const key = rasterKey(name, w, h, r, g, b);
    if (rasters.has(key)) return true;
    if (frameStart === null || page.firstFrameMs === null || performance.now() - frameStart < kFrameShareMs) {
      raster(name, w, h, r, g, b);
      return true;
    }
    owed.set(key, [name, w, h, r, g, b]);
    return false;
  };
  // The frame was not drawn: once its pictures are decoded and made, a frame drawn whole.
  page.drawLater = function () {
    page.drawn.putOff += 1;
    const waits = awaited;
    awaited = [];
    Promise.all(waits).then(() => setTimeout(makeOwed, 0));
  };
  function makeOwed() {
    const t0 = performance.now();
    for (const [key, wanted] of owed) {
      if (performance.now() - t0 >= kSliceMs) break;
      owed.delete(key);
      raster(...wanted);
    }
    page.stats.maxTaskMs = Math.max(page.stats.maxTaskMs, performance.now() - t0);
    if (owed.size) {
      setTimeout(makeOwed, 0);
      return;
    }
    if (started) Module._tracklay_web_resized();
    requestFrame();
  }

  page.sprite = function (name, cx, cy, w, h, rotation, r, g, b, a) {
    const W = Math.abs(w * map.sx);
    const H = Math.abs(h * map.sy);
    if (W < 0.5 || H < 0.5 || a <= 0) return;
    const picture = raster(name, W, H, r, g, b);
    if (!picture) return;
    ctx.save();
    ctx.globalAlpha = Math.min(1, a);
    ctx.translate(cx * map.sx, toY(cy));
    // The draw list turns counter-clockwise with y up; the canvas has y down.
    if (rotation) ctx.rotate((-rotation * Math.PI) / 180);
    ctx.drawImage(picture, -W / 2, -H / 2, W, H);
    ctx.restore();
  };

  // A text's lines and box at a font size and wrap width in canvas pixels, as SDL_ttf lays them
  // out: kept, as the same texts come back every frame.
  const layouts = new Map();
  const kMaxLayouts = 2000;
  page.textLayout = function (text, size, wrapPx) {
    const key = size + '|' + wrapPx + '|' + text;
    let layout = layouts.get(key);
    if (layout) return layout;
    ctx.font = size + 'px TracklayText, "DejaVu Sans", sans-serif';
    const lines = layoutLines(text, wrapPx);
    const widths = lines.map((line) => ctx.measureText(line).width);
    const lineH = Math.round(size * kLineSkip);
    layout = { lines, widths, lineH, boxW: Math.max.apply(null, widths), boxH: lineH * lines.length };
    if (layouts.size >= kMaxLayouts) layouts.clear();
    layouts.set(key, layout);
    return layout;
  };

  // Lines as SDL_ttf makes them: explicit breaks, then words up to the wrap width.
  function layoutLines(text, wrapPx) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (wrapPx <= 0) {
        lines.push(paragraph);
        continue;
      }
      let line = '';
      for (const word of paragraph.split(' ')) {
        const candidate = line === '' ? word : line + ' ' + word;
        if (line !== '' && ctx.measureText(candidate).width > wrapPx) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  page.text = function (text, ax, ay, px, py, fontPx, align, wrap, r, g, b, a) {
    if (text === '' || a <= 0) return;
    const size = Math.max(1, Math.round(fontPx * map.sy));
    page.drawn.smallestText = Math.min(page.drawn.smallestText, size);
    const wrapPx = wrap > 0 ? Math.max(1, Math.round(wrap * map.sx)) : 0;
    const { lines, widths, lineH, boxW, boxH } = page.textLayout(text, size, wrapPx);
    ctx.font = size + 'px TracklayText, "DejaVu Sans", sans-serif';
    const left = ax * map.sx - px * boxW;
    const top = toY(ay) - (1 - py) * boxH;
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    lines.forEach((line, i) => {
      let x = left;
      if (align === 1) x = left + (boxW - widths[i]) / 2;
      else if (align === 2) x = left + boxW - widths[i];
      ctx.fillText(line, x, top + i * lineH + size * kAscent);
    });
  };

  page.line = function (x0, y0, x1, y1, width, r, g, b, a) {
    const lineWidth = width * 0.5 * (map.sx + map.sy);
    if (lineWidth <= 0 || a <= 0) return;
    ctx.strokeStyle = rgba(r, g, b, a);
    ctx.lineWidth = lineWidth;
    ctx.lineCap = 'butt';
    ctx.beginPath();
    ctx.moveTo(x0 * map.sx, toY(y0));
    ctx.lineTo(x1 * map.sx, toY(y1));
    ctx.stroke();
  };

  page.rect = function (x, y, w, h, r, g, b, a) {
    if (a <= 0) return;
    const x0 = x * map.sx;
    const x1 = (x + w) * map.sx;
    const t0 = toY(y);
    const t1 = toY(y + h);
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillRect(Math.min(x0, x1), Math.min(t0, t1), Math.abs(x1 - x0), Math.abs(t1 - t0));
  };

  // A screenshot: kept for the page's tests, and written as a PNG file into the page's file
  // system under its name, as the desktop writes one (a script may look at it).
  page.keepCanvas = function (name) {
    try {
      const url = canvas.toDataURL('image/png');
      page.shots[name] = url;
      const bytes = Uint8Array.from(atob(url.slice(url.indexOf(',') + 1)), (c) => c.charCodeAt(0));
      const folder = name.includes('/') ? name.slice(0, name.lastIndexOf('/')) : '';
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(name, bytes);
      return true;
    } catch (e) {
      console.error('Cannot keep the canvas: ' + e);
      return false;
    }
  };

  // --- sound: Web Audio, unlocked by the first touch ---------------------------------------
  function unlockAudio() {
    if (audio) {
      if (audio.state === 'suspended' && !document.hidden) audio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    for (const file of FS.readdir('/assets/sounds')) {
      if (!file.endsWith('.wav')) continue;
      const bytes = FS.readFile('/assets/sounds/' + file);
      audio.decodeAudioData(bytes.slice().buffer).then(
        (buffer) => clips.set(file.slice(0, -4), buffer),
        (e) => console.error('Cannot decode sound ' + file + ': ' + e));
    }
    if (music.wanted) startMusic();
  }

  // The music: one looped track, decoded by the browser (MP3, which every browser decodes)
  // when first wanted after the first touch, played from its start to the loop's end and
  // then over from the loop's start, its volume gliding for the fades. A hidden page is
  // silent (the context is suspended) and sounds again when shown.
  const music = { wanted: null, track: '', source: null, gain: null, buffers: new Map() };
  page.music = music;
  page.audioState = () => (audio ? audio.state : 'none');
  function glide(gain, volume, seconds) {
    const now = audio.currentTime;
    gain.gain.cancelScheduledValues(now);
    gain.gain.setValueAtTime(gain.gain.value, now);
    gain.gain.linearRampToValueAtTime(volume, now + Math.max(0.01, seconds));
  }
  function stopMusic(seconds) {
    if (!music.source) return;
    const { source, gain } = music;
    glide(gain, 0, seconds);
    source.stop(audio.currentTime + Math.max(0.01, seconds) + 0.05);
    music.source = null;
    music.gain = null;
    music.track = '';
  }
  function startMusic() {
    const wanted = music.wanted;
    if (!audio || !wanted) return;
    if (!wanted.track) {
      stopMusic(wanted.fade);
      return;
    }
    if (music.track === wanted.track && music.gain) {
      glide(music.gain, wanted.volume, wanted.fade);
      return;
    }
    const buffer = music.buffers.get(wanted.track);
    if (!buffer) {
      if (music.buffers.has(wanted.track)) return;  // being decoded, or broken
      music.buffers.set(wanted.track, null);
      // Beside the page, not in the packaged data: the first visit does not wait for it.
      const file = 'sounds/' + wanted.track + '.mp3';
      fetch(file)
        .then((response) => {
          if (!response.ok) throw new Error('missing music ' + file + ': ' + response.status);
          return response.arrayBuffer();
        })
        .then((bytes) => audio.decodeAudioData(bytes))
        .then(
          (decoded) => {
            music.buffers.set(wanted.track, decoded);
            startMusic();
          },
          (e) => console.error('Cannot play music ' + wanted.track + ': ' + e));
      return;
    }
    stopMusic(0.05);
    const source = audio.createBufferSource();
    const gain = audio.createGain();
    gain.gain.value = 0;
    source.buffer = buffer;
    source.loop = true;
    if (wanted.loopEnd > wanted.loopStart && wanted.loopEnd <= buffer.duration) {
      source.loopStart = wanted.loopStart;
      source.loopEnd = wanted.loopEnd;
    }
    source.connect(gain).connect(audio.destination);
    source.start();
    glide(gain, wanted.volume, wanted.fade);
    music.source = source;
    music.gain = gain;
    music.track = wanted.track;
  }
  page.playMusic = function (track, loopStart, loopEnd, volume, fade) {
    music.wanted = { track, loopStart, loopEnd, volume: Math.max(0, Math.min(1, volume)), fade };
    startMusic();
  };
  document.addEventListener('visibilitychange', () => {
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });

  page.playClip = function (name, volume) {
    page.playedClips.push(name);
    const buffer = clips.get(name);
    if (!audio || !buffer) return;
    const source = audio.createBufferSource();
    const gain = audio.createGain();
    gain.gain.value = Math.max(0, Math.min(1, volume));
    source.buffer = buffer;
    source.connect(gain).connect(audio.destination);
    source.start();
  };

  page.openUrl = function (url) {
    window.open(url, '_blank', 'noopener');
  };

  // --- the back gesture ------------------------------------------------------------------------
  // The page keeps one history entry of its own on top, so that the phone's back gesture (and
  // the browser's back button) reaches the game's back key instead of leaving: it closes the
  // top dialog, goes back from the package panel, asks before leaving a level. Only on the
  // title screen does the game leave the page (page.leave). The entry is made at a touch or a
  // key: browsers pass over entries a page made without one.
  let armed = false;
  let backPending = false;
  let leaving = false;
  function arm() {
    if (armed || !started || page.state !== 'play') return;
    history.pushState({ tracklay: true }, '');
    armed = true;
  }
  function onBack() {
    armed = false;
    backPending = true;
    Module.ccall('tracklay_web_key', null, ['string'], ['ac back']);
    requestFrame();
  }
  page.leave = function () {
    leaving = true;
  };
  // After the frame that took the back key: leave if the game said so, else the page's own
  // entry waits for the next touch.
  function afterFrame() {
    if (!leaving) {
      backPending = false;
      return;
    }
    leaving = false;
    // Back to the page before this one: past the page's own entry when it is there.
    const steps = backPending ? 1 : armed ? 2 : 1;
    backPending = false;
    armed = false;
    history.go(-steps);
  }

  // --- local storage -------------------------------------------------------------------------
  page.storageGet = function (key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  };
  page.storageSet = function (key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      console.error('Cannot store ' + key + ': ' + e);
      return false;
    }
  };
  // The text goes from entry to entry here, whole: through C++ it would stop at a NUL.
  function storageCopy(from, to, remove) {
    try {
      const value = window.localStorage.getItem(from);
      if (value === null) return false;
      window.localStorage.setItem(to, value);
      if (remove) window.localStorage.removeItem(from);
      return true;
    } catch (e) {
      return false;
    }
  }
  page.storageMove = (from, to) => storageCopy(from, to, true);
  page.storageCopy = (from, to) => storageCopy(from, to, false);

  // --- frames: only while something is pending or moving ------------------------------------
  function frame() {
    frameRequested = false;
    const t0 = performance.now();
    frameStart = t0;
    const next = Module._tracklay_web_frame();
    frameStart = null;
    afterFrame();
    const ms = performance.now() - t0;
    page.stats.frames += 1;
    page.stats.totalMs += ms;
    page.stats.maxMs = Math.max(page.stats.maxMs, ms);
    if (next === 0) requestFrame();
    else if (next > 0) timer = setTimeout(requestFrame, next * 1000);
  }

  function requestFrame() {
    if (!started || frameRequested) return;
    clearTimeout(timer);
    frameRequested = true;
    window.requestAnimationFrame(frame);
  }
  page.requestFrame = requestFrame;

  // --- the screen ------------------------------------------------------------------------------
  // The screen's whole device pixels, so every line is drawn at the screen's own pixels.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const cssW = window.innerWidth;
    const cssH = window.innerHeight;
    // Whole device pixels, and the canvas shown at exactly its own pixels: at a screen size
    // that is no whole number of them (412 x 2.625 = 1081.5) a canvas stretched to the CSS
    // size is resampled, and its edge column then repeats the opposite edge's.
    const w = Math.max(1, Math.floor(cssW * dpr + 1e-6));
    const h = Math.max(1, Math.floor(cssH * dpr + 1e-6));
    canvas.style.width = w / dpr + 'px';
    canvas.style.height = h / dpr + 'px';
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      if (started) Module._tracklay_web_resized();
    }
    requestFrame();
  }

  // A pointer position in canvas pixels with the origin at the bottom-left.
  function at(event) {
    const box = canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) * canvas.width) / box.width;
    const y = canvas.height - ((event.clientY - box.top) * canvas.height) / box.height;
    return [x, y];
  }

  let activePointer = null;
  function listen() {
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      unlockAudio();
      arm();
      const [x, y] = at(event);
      if (event.button === 2) {
        Module._tracklay_web_pointer(3, x, y);
      } else if (activePointer === null) {
        // One pointer: a second finger while the first is down is ignored.
        activePointer = event.pointerId;
        canvas.setPointerCapture(event.pointerId);
        Module._tracklay_web_pointer(0, x, y);
      }
      requestFrame();
    });
    canvas.addEventListener('pointermove', (event) => {
      if (activePointer !== null && event.pointerId !== activePointer) return;
      if (activePointer === null && event.pointerType !== 'mouse') return;
      event.preventDefault();
      const [x, y] = at(event);
      Module._tracklay_web_pointer(1, x, y);
      if (activePointer !== null) requestFrame();
    });
    const up = (event) => {
      if (event.pointerId !== activePointer) return;
      event.preventDefault();
      activePointer = null;
      const [x, y] = at(event);
      Module._tracklay_web_pointer(2, x, y);
      requestFrame();
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    // No page scrolling, pinch zoom or double-tap zoom while playing.
    for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick']) {
      document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
    }
    window.addEventListener('popstate', onBack);
    // Another tab of the game wrote the preferences: this one takes in what it changed.
    window.addEventListener('storage', (event) => {
      if (event.storageArea !== window.localStorage) return;
      if (event.key !== null && event.key !== kPrefsKey) return;
      Module._tracklay_web_stored_changed();
      requestFrame();
    });
    window.addEventListener('keydown', (event) => {
      arm();
      if (event.key === 'Escape' || event.key === ' ') {
        Module.ccall('tracklay_web_key', null, ['string'], [event.key === ' ' ? 'space' : 'escape']);
        requestFrame();
      } else if ((event.ctrlKey || event.metaKey) && /^[yz]$/i.test(event.key)) {
        // Undo and redo, named as the window names them.
        event.preventDefault();
        const name = 'ctrl+' + (event.shiftKey ? 'shift+' : '') + event.key.toLowerCase();
        Module.ccall('tracklay_web_key', null, ['string'], [name]);
        requestFrame();
      }
    });
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
  }

  // --- start-up ----------------------------------------------------------------------------------
  function listPictures() {
    const folder = '/assets/sprites/';
    for (const file of FS.readdir(folder)) {
      if (file.endsWith('.svg')) sources.set(file.slice(0, -4), folder + file);
    }
  }
  // Decodes a picture once; the promise settles when it is ready (or could not be read).
  function decodePicture(name) {
    if (pictures.has(name)) return Promise.resolve();
    let wait = decoding.get(name);
    if (wait) return wait;
    const url = URL.createObjectURL(new Blob([FS.readFile(sources.get(name))], { type: 'image/svg+xml' }));
    const image = new Image();
    image.src = url;
    wait = image.decode().then(
      () => pictures.set(name, image),
      () => {
        missing.add(name);
        console.error('Cannot load picture ' + name);
      }).finally(() => decoding.delete(name));
    decoding.set(name, wait);
    return wait;
  }
  function decodeAllPictures() {
    return Promise.all([...sources.keys()].map(decodePicture));
  }

  function loadFont() {
    return document.fonts.load('24px TracklayText').catch((e) => console.error('No text font: ' + e));
  }

  async function runScript() {
    const size = (params.get('screen') || '1080x1920').split('x').map(Number);
    canvas.width = size[0];
    canvas.height = size[1];
    canvas.classList.add('script');
    const response = await fetch(scriptName, { cache: 'no-store' });
    if (!response.ok) throw new Error('cannot fetch ' + scriptName + ': ' + response.status);
    const text = await response.text();
    started = true;
    loading.style.display = 'none';
    page.state = 'script';
    const t0 = performance.now();
    const code = Module.ccall('tracklay_web_run_script', 'number',
      ['string', 'string', 'string', 'number', 'number'],
      [scriptName, text, gameArgs, size[0], size[1]]);
    page.scriptMs = performance.now() - t0;
    page.exitCode = code;
    document.title = code === 0 ? 'tracklay: pass'
      : 'tracklay: fail: ' + Module.UTF8ToString(Module._tracklay_web_message());
  }

  function play() {
    fit();
    listen();
    started = true;
    if (!Module.ccall('tracklay_web_start_play', 'number', ['string'], [gameArgs])) {
      note.textContent = 'Tracklay could not start; see the console.';
      return;
    }
    page.state = 'play';
    requestFrame();
  }

  // While nothing else happens, one picture after another: the pictures not decoded yet, then
  // every board picture made at the size the board draws it (a board picture has 120 units a
  // cell: its own size times the cell's pixels over 120), so that a level's first frame finds
  // them ready instead of rasterising them all at once.
  function warmPictures() {
    if (typeof requestIdleCallback === 'undefined') return;
    const undecoded = [...sources.keys()].filter((name) => !pictures.has(name));
    let queue = null;
    const work = async (deadline) => {
      while (undecoded.length && deadline.timeRemaining() > 2) await decodePicture(undecoded.shift());
      if (!undecoded.length && queue === null) {
        const cell = Module._tracklay_web_cell_pixels();
        queue = [];
        for (const [name, image] of pictures) {
          const w = image.naturalWidth;
          const h = image.naturalHeight;
          if (cell > 0 && w > 0 && h > 0 && w % 120 === 0 && h % 120 === 0) {
            queue.push([name, (w * cell) / 120, (h * cell) / 120]);
          }
        }
      }
      while (queue !== null && queue.length && deadline.timeRemaining() > 2) {
        const [name, w, h] = queue.shift();
        raster(name, w, h, 1, 1, 1);
      }
      if (undecoded.length || (queue !== null && queue.length)) requestIdleCallback(work);
    };
    requestIdleCallback(work);
  }
  // The offline copy is made once the game is on the screen, so that it never competes with
  // the first visit's own downloads. Its script is always checked with the server, never
  // taken from the browser's cache, so a new build is found.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || scriptName) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .catch((e) => console.error('No offline copy: ' + e));
  }

  async function boot() {
    page.times.runtime = performance.now();
    try {
      listPictures();
    // A script's screenshots want every picture there at once.
    await Promise.all([scriptName ? decodeAllPictures() : null, loadFont()]);
      page.times.pictures = performance.now();
      if (scriptName) await runScript();
      else play();
      page.times.started = performance.now();
    } catch (e) {
      console.error(String(e));
      document.title = 'tracklay: fail: ' + e;
    }
  }

  // Canvas pixels, origin bottom-left, to page (CSS) pixels from the top-left.
  function toPage(x, y) {
    const box = canvas.getBoundingClientRect();
    return {
      x: box.left + (x * box.width) / canvas.width,
      y: box.top + ((canvas.height - y) * box.height) / canvas.height,
    };
  }

  // Where an interface or scene object of that name is, in page pixels (for tests).
  page.locate = function (name) {
    const out = Module._malloc(16);
    try {
      const ok = Module.ccall('tracklay_web_locate', 'number', ['string', 'number'], [name, out]);
      if (!ok) return null;
      const f = Module.HEAPF32.subarray(out >> 2, (out >> 2) + 4);
      const a = toPage(f[0], f[1]);
      const b = toPage(f[0] + f[2], f[1] + f[3]);
      return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, w: Math.abs(b.x - a.x), h: Math.abs(b.y - a.y) };
    } finally {
      Module._free(out);
    }
  };
  // Whether the game's log has a line with the text (for tests; the console shows errors only).
  page.logged = function (text) {
    return Module.ccall('tracklay_web_logged', 'number', ['string'], [text]) === 1;
  };
  // The text an interface object shows (for tests).
  page.shownText = function (name) {
    return Module.UTF8ToString(Module.ccall('tracklay_web_text', 'number', ['string'], [name]));
  };
  // The game's own measure of its frames of play: logic (the tick) and drawing apart.
  page.frameStats = function () {
    const out = Module._malloc(48);
    try {
      Module._tracklay_web_frame_stats(out);
      const f = Module.HEAPF64.subarray(out >> 3, (out >> 3) + 6);
      const n = Math.max(1, f[0]);
      return { frames: f[0], logicMs: f[1] / n, logicMaxMs: f[2], drawMs: f[3] / n, drawMaxMs: f[4], presented: f[5] };
    } finally {
      Module._free(out);
    }
  };
  // A board position (cells) in page pixels.
  page.cellToPage = function (cx, cy) {
    const out = Module._malloc(8);
    try {
      if (!Module._tracklay_web_world_to_screen(cx, cy, out)) return null;
      const f = Module.HEAPF32.subarray(out >> 2, (out >> 2) + 2);
      return toPage(f[0], f[1]);
    } finally {
      Module._free(out);
    }
  };

  // --- loading: the game's code and data, fetched at once, with a bar of the bytes come ------
  // Sizes of the files as built (the build writes them in), so that the bar counts the bytes
  // the game gets whatever the server compresses.
  const kBytes = { 'index.wasm': @TRACKLAY_WASM_BYTES@, 'index.data': @TRACKLAY_DATA_BYTES@ };
  const arrived = {};
  function showArrived() {
    let total = 0;
    let got = 0;
    for (const file of Object.keys(kBytes)) {
      total += kBytes[file];
      got += Math.min(kBytes[file], arrived[file] || 0);
    }
    loadedBar.style.width = (100 * got / Math.max(1, total)).toFixed(1) + '%';
  }
  // The file's response, its body counted into the bar as it comes.
  async function fetchCounted(file, type) {
    const response = await fetch(file, { credentials: 'same-origin' });
    if (!response.ok) throw new Error('cannot fetch ' + file + ': ' + response.status);
    arrived[file] = 0;
    if (!response.body || typeof TransformStream === 'undefined') return response;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        arrived[file] += chunk.byteLength;
        showArrived();
        controller.enqueue(chunk);
      },
    }));
    return new Response(counted, { headers: { 'Content-Type': type } });
  }
  function failed(e) {
    console.error(String(e));
    note.textContent = 'Tracklay could not load: ' + e.message;
    document.title = 'tracklay: fail: ' + e;
  }
  // The code is compiled as it arrives, while the data is still coming.
  const compiled = fetchCounted('index.wasm', 'application/wasm').then((response) =>
    WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  const data = fetchCounted('index.data', 'application/octet-stream').then((r) => r.arrayBuffer());
  compiled.then(() => { page.times.compiled = performance.now(); }, () => {});
  data.then(() => { page.times.data = performance.now(); }, () => {});
  compiled.catch(failed);
  // Emscripten's script asks for the data as it starts: it starts once the data is here.
  let dataBuffer = null;
  data.then((buffer) => {
    dataBuffer = buffer;
    const template = document.getElementById('engine').content.querySelector('script');
    const script = document.createElement('script');
    script.src = template.getAttribute('src');
    script.onerror = () => failed(new Error('cannot load ' + script.src));
    document.body.appendChild(script);
  }, failed);

  window.tracklay = page;
  window.Module = {
    page: page,
    canvas: canvas,
    print: (line) => console.log(line),
    printErr: (line) => (line.includes('[error]') ? console.error : console.log)(line),
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch(failed);
      return {};
    },
    getPreloadedPackage: () => {
      const buffer = dataBuffer;
      dataBuffer = null;
      return buffer;
    },
    onRuntimeInitialized: boot,
  };
})();
