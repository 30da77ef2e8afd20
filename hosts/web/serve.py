#!/usr/bin/env python3
"""Serves the web build on loopback: the page's files, the timestamp answer on the same origin
(GET /plumvale_timestamp.php, the current Unix time in decimal seconds, never cached) and, for the
browser test, POST /report, whose JSON lines are appended to --results.

  python3 hosts/web/serve.py --root build/web/site [--port 8080] [--results FILE]

--port 0 takes a free port; the first line printed is always "serving http://127.0.0.1:PORT/".
"""
import argparse
import http.server
import os
import socketserver
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--results")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript",
                          ".mjs": "text/javascript"}

        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def end_headers(self):
            # A page under development: every load sees the latest build.
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def do_GET(self):
            if self.path.split("?")[0] == "/plumvale_timestamp.php":
                body = str(int(time.time())).encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def do_POST(self):
            if self.path != "/report" or not args.results:
                self.send_error(404)
                return
            size = int(self.headers.get("Content-Length", "0"))
            if size > 1 << 20:
                self.send_error(413)
                return
            line = self.rfile.read(size).decode("utf-8", "replace").replace("\n", " ")
            with open(args.results, "a", encoding="utf-8") as out:
                out.write(line + "\n")
                out.flush()
                os.fsync(out.fileno())
            self.send_response(204)
            self.end_headers()

        def log_message(self, format, *a):
            if os.environ.get("PLUMVALE_SERVE_VERBOSE"):
                super().log_message(format, *a)

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    with Server((args.host, args.port), Handler) as server:
        print("serving http://%s:%d/" % (args.host, server.server_address[1]), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
