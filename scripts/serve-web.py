#!/usr/bin/env python3
"""Serves the browser build (build/web) the way a phone should get it.

Each file the build wrote a Brotli (.br) or gzip (.gz) copy of is sent compressed, with its
Content-Encoding, to a browser that accepts that encoding; everyone else gets the plain file.
Every response asks the browser to check back before using its own copy (the page keeps an
offline copy of its own), and the types a browser insists on are set (wasm, the manifest).

    scripts/serve-web.py [--host 127.0.0.1] [--port 8080] [--directory build/web]

Port 0 takes a free port; the first line printed names the address served.
"""

import argparse
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".json": "application/json",
}
# Best first: Brotli packs the wasm a fifth smaller than gzip does.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        quality = 1.0
        for field in fields[1:]:
            if field.lower().startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if fields[0] and quality > 0:
            names.add(fields[0].lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        wanted = accepted(self.headers.get("Accept-Encoding"))
        body, encoding = path, None
        for name, suffix in ENCODINGS:
            if (name in wanted or "*" in wanted) and os.path.isfile(path + suffix):
                body, encoding = path + suffix, name
                break
        try:
            f = open(body, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        # The same address gives other bytes to another browser.
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("TRACKLAY_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--directory", default="build/web")
    args = parser.parse_args()
    directory = os.path.abspath(args.directory)

    def handler(*a, **kw):
        return Handler(*a, directory=directory, **kw)

    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    host, port = server.server_address[:2]
    print(f"Serving {args.directory} on http://{host}:{port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
