#!/usr/bin/python3
"""Serves the web page (build/web/site) with Python's standard library: the .wasm MIME type the browser
needs to compile while downloading, and gzip for the browsers that ask. Used by scripts/web --serve and
by the browser test."""

import argparse
import functools
import gzip
import http.server
import os
import sys

COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/octet-stream")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "application/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }
    # Compressed bodies by path and modification time, so each file is compressed once.
    gzip_cache = {}

    def end_headers(self):
        # Always the build on disk: a rebuilt page is fetched again.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        ctype = self.guess_type(path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or not os.path.isfile(path) or not ctype.startswith(COMPRESSED_TYPES):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        body = self.gzip_cache.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=9, mtime=0)
            self.gzip_cache[key] = body
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if os.environ.get("RF_SERVE_QUIET") != "1":
            super().log_message(format, *args)


class _Body:
    """A file-like object over bytes, for copyfile."""

    def __init__(self, data):
        self.data = data
        self.done = False

    def read(self, size=-1):
        if self.done:
            return b""
        self.done = True
        return self.data

    def close(self):
        pass


def site_sizes(site):
    """[(file, bytes, gzip bytes)] of the page's files, compressed as they are served."""
    sizes = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                data = f.read()
            sizes.append((name, len(data), len(gzip.compress(data, compresslevel=9, mtime=0))))
    return sizes


def print_sizes(site):
    sizes = site_sizes(site)
    for name, size, packed in sizes:
        print("  %-18s %9d bytes, %9d gzip" % (name, size, packed))
    total = sum(packed for _, _, packed in sizes)
    print("  %-18s %9s        %9d gzip (%.2f MiB)" % ("the whole page", "", total, total / 2**20))


def make_server(site, host, port):
    handler = functools.partial(SiteHandler, directory=site)
    return http.server.ThreadingHTTPServer((host, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True, help="the site folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--sizes", action="store_true", help="print each file's gzip size and stop")
    options = parser.parse_args()
    if options.sizes:
        print_sizes(options.dir)
        return
    if not os.path.isfile(os.path.join(options.dir, "index.html")):
        sys.exit("serve: no page in %s; build it with scripts/web" % options.dir)
    try:
        server = make_server(options.dir, options.host, options.port)
    except OSError as e:
        sys.exit("serve: cannot listen on %s:%d: %s" % (options.host, options.port, e.strerror))
    shown = options.host
    if options.host in ("0.0.0.0", ""):
        shown = _lan_address() or options.host
    print("Royal Feast is served at http://%s:%d/ (Ctrl+C stops)" % (shown, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


def _lan_address():
    """The address a phone on the same network reaches this machine at, when one can be found."""
    import socket

    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
            return s.getsockname()[0]
    except OSError:
        return None


if __name__ == "__main__":
    main()
