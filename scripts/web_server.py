#!/usr/bin/env python3
"""Serves the browser game's folder on 127.0.0.1, sending the compressed copy of a file the build
made beside it (FILE.br or FILE.gz) to a browser that accepts it, with the file's own type and the
copy's Content-Encoding: python's http.server alone sends every file as it is, 11 MB for a visit.

  web_server.py [--port PORT] FOLDER

Also a handler for other servers to build on (the browser test's adds its input scripts).
"""
import argparse
import email.utils
import functools
import http.server
import os
import sys

# What each of the game's files is, whatever the machine's MIME table says.
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".input": "text/plain; charset=utf-8", ".png": "image/png"}
# The encodings the build makes, best first, each with the ending of its copy.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            k, _, v = p.strip().partition("=")
            if k == "q":
                try:
                    q = float(v)
                except ValueError:
                    q = 0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    """Serves files like SimpleHTTPRequestHandler, but a FILE.br or FILE.gz beside a file in place of
    it when the browser takes that coding and the copy is not older than the file (a game rebuilt
    without its copies made again is sent as it is rather than stale)."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Revalidated on every visit: a rebuilt game must never be mixed with a cached older part.
    cache_control = "no-cache"

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for coding, ending in ENCODINGS:
            copy = path + ending
            if coding in wanted and os.path.isfile(copy) and os.path.getmtime(copy) >= os.path.getmtime(path):
                return self._send_file(copy, self.guess_type(path), coding)
        return self._send_file(path, self.guess_type(path), None)

    def _send_file(self, path, content_type, coding):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            stat = os.fstat(f.fileno())
            modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
            since = self.headers.get("If-Modified-Since")
            if since and since == modified:
                f.close()
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", modified)
            self.send_header("Vary", "Accept-Encoding")
            if coding:
                self.send_header("Content-Encoding", coding)
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        self.send_header("Cache-Control", self.cache_control)
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--port", type=int, default=8017)
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"web_server: no index.html in {args.folder}: build it with scripts/build-web")
    handler = functools.partial(PrecompressedHandler, directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
