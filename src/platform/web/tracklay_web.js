// The C++ side's imports (see page_bridge.hpp). Each one hands over to the page's own
// code (page.js), which keeps the canvas, the pictures, the sounds and the storage.
mergeInto(LibraryManager.library, {
  $TracklayText__deps: ['malloc'],
  $TracklayText: {
    // A string for C++ to own (it frees it); 0 for none. Its length in bytes, NULs inside
    // counted, goes to the int at lengthPtr when one is given.
    give: function (text, lengthPtr) {
      if (text === null || text === undefined) return 0;
      var bytes = lengthBytesUTF8(text);
      var ptr = _malloc(bytes + 1);
      stringToUTF8(text, ptr, bytes + 1);
      if (lengthPtr) HEAP32[lengthPtr >> 2] = bytes;
      return ptr;
    },
  },

  tracklay_canvas_size: function (w, h) {
    var canvas = Module.page.canvas;
    HEAP32[w >> 2] = canvas.width;
    HEAP32[h >> 2] = canvas.height;
  },
  tracklay_draw_begin: function (w, h, r, g, b, a, whole) {
    Module.page.begin(w, h, r, g, b, a, whole !== 0);
  },
  tracklay_draw_area: function (x, y, w, h) {
    Module.page.area(x, y, w, h);
  },
  tracklay_draw_area_end: function () {
    Module.page.areaEnd();
  },
  tracklay_text_size: function (text, fontPx, wrapPx, out) {
    var layout = Module.page.textLayout(UTF8ToString(text), fontPx, wrapPx);
    HEAPF32[out >> 2] = layout.boxW;
    HEAPF32[(out >> 2) + 1] = layout.boxH;
  },
  tracklay_sprite_ready: function (picture, w, h, r, g, b) {
    return Module.page.spriteReady(UTF8ToString(picture), w, h, r, g, b) ? 1 : 0;
  },
  tracklay_draw_later: function () {
    Module.page.drawLater();
  },
  tracklay_draw_sprite: function (picture, cx, cy, w, h, rotation, r, g, b, a) {
    Module.page.sprite(UTF8ToString(picture), cx, cy, w, h, rotation, r, g, b, a);
  },
  tracklay_draw_text: function (text, ax, ay, px, py, fontPx, align, wrap, r, g, b, a) {
    Module.page.text(UTF8ToString(text), ax, ay, px, py, fontPx, align, wrap, r, g, b, a);
  },
  tracklay_draw_line: function (x0, y0, x1, y1, width, r, g, b, a) {
    Module.page.line(x0, y0, x1, y1, width, r, g, b, a);
  },
  tracklay_draw_rect: function (x, y, w, h, r, g, b, a) {
    Module.page.rect(x, y, w, h, r, g, b, a);
  },
  tracklay_draw_clip: function (on, x, y, w, h) {
    Module.page.clip(on !== 0, x, y, w, h);
  },
  tracklay_draw_end: function () {
    Module.page.end();
  },
  tracklay_keep_canvas: function (name) {
    return Module.page.keepCanvas(UTF8ToString(name)) ? 1 : 0;
  },
  tracklay_play_clip: function (clip, volume) {
    Module.page.playClip(UTF8ToString(clip), volume);
  },
  tracklay_play_music: function (track, loopStart, loopEnd, volume, fade) {
    Module.page.playMusic(UTF8ToString(track), loopStart, loopEnd, volume, fade);
  },
  tracklay_open_url: function (url) {
    Module.page.openUrl(UTF8ToString(url));
  },
  tracklay_leave_page: function () {
    Module.page.leave();
  },
  tracklay_browser_language__deps: ['$TracklayText'],
  tracklay_browser_language: function () {
    return TracklayText.give(navigator.language || 'en');
  },
  tracklay_now_seconds: function () {
    return performance.now() / 1000;
  },
  tracklay_storage_get__deps: ['$TracklayText'],
  tracklay_storage_get: function (key, length) {
    return TracklayText.give(Module.page.storageGet(UTF8ToString(key)), length);
  },
  tracklay_storage_set: function (key, value) {
    return Module.page.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
  },
  tracklay_storage_move: function (from, to) {
    return Module.page.storageMove(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0;
  },
  tracklay_storage_copy: function (from, to) {
    return Module.page.storageCopy(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0;
  },
});
