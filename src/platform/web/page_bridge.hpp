#pragma once

// The page's side of the browser build, written in JavaScript (tracklay_web.js): canvas
// drawing, Web Audio, local storage, the clock. Coordinates are the draw list's: pixels
// with the origin at the bottom-left.
extern "C" {
void tracklay_canvas_size(int* width, int* height);
// A frame of a list of that size; whole: the canvas is cleared to the colour and drawn whole,
// else only inside the areas that follow.
void tracklay_draw_begin(int width, int height, float r, float g, float b, float a, int whole);
// The commands up to tracklay_draw_area_end draw only inside this area of the canvas (canvas
// pixels, origin top-left), cleared to the frame's colour first.
void tracklay_draw_area(int x, int y, int w, int h);
void tracklay_draw_area_end();
// The box a text takes as the page lays it out (lines broken at wrapPx, 0: only at line
// breaks) at a font of fontPx canvas pixels: its width and height in canvas pixels go to out.
void tracklay_text_size(const char* text, int fontPx, int wrapPx, float* out);
// Whether the picture is ready to draw at that size in canvas pixels, tinted so. When it is
// not, the page readies it (at once while the frame is young, else in the moments after it)
// and the frame should wait: see tracklay_draw_later.
int tracklay_sprite_ready(const char* picture, float w, float h, float r, float g, float b);
// This frame is not drawn: the canvas keeps the last one until the pictures it lacked are
// ready, and then the page asks for a frame drawn whole.
void tracklay_draw_later();
void tracklay_draw_sprite(const char* picture, float cx, float cy, float w, float h, float rotation,
                          float r, float g, float b, float a);
void tracklay_draw_text(const char* text, float ax, float ay, float pivotX, float pivotY,
                        float fontPx, int align, float wrapWidth, float r, float g, float b,
                        float a);
void tracklay_draw_line(float x0, float y0, float x1, float y1, float width, float r, float g,
                        float b, float a);
void tracklay_draw_rect(float x, float y, float w, float h, float r, float g, float b, float a);
// The commands after it draw only inside that rect (on = 0: anywhere).
void tracklay_draw_clip(int on, float x, float y, float w, float h);
void tracklay_draw_end();
// Keeps the canvas as a PNG under that name for whoever asked for the screenshot.
int tracklay_keep_canvas(const char* name);
void tracklay_play_clip(const char* clip, float volume);
// An empty track fades the music out.
void tracklay_play_music(const char* track, double loopStart, double loopEnd, float volume,
                         float fade);
void tracklay_open_url(const char* url);
// Leaves the page for the one before it in the tab's history.
void tracklay_leave_page();
// The browser's language tag ("en-GB"); the caller frees it.
char* tracklay_browser_language();
double tracklay_now_seconds();
// Local storage: the stored text as UTF-8 (the caller frees it; its length in bytes goes to
// *length, so a NUL inside the text is kept) or null; set, move and copy return 0 on failure
// (storage full or switched off). Moving and copying keep the whole text.
char* tracklay_storage_get(const char* key, int* length);
int tracklay_storage_set(const char* key, const char* value);
int tracklay_storage_move(const char* from, const char* to);
int tracklay_storage_copy(const char* from, const char* to);
}
