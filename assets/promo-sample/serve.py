# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Serves the sample promotion feeds and their pictures on loopback, for local play and the
playthroughs. The feeds' addresses start with @BASE@, replaced by this server's address.

    python3 serve.py [--port 8765]                  serve until Ctrl-C
    python3 serve.py --config-out FILE -- CMD ...   write a config pointing the feed base
                                                    here, run CMD, stop, exit with its status

For local play: `python3 assets/promo-sample/serve.py --port 8765` in one terminal, then
`build/release/posyvale --config assets/promo-sample/config.json` in another."""

import argparse
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_pictures  # noqa: E402

FEEDS = ("mobileGameAd.xml", "mobileGameAd2.xml")


def make_handler(base, pictures):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            path = self.path.split("?", 1)[0].lstrip("/")
            body, kind = None, "application/octet-stream"
            if path in FEEDS:
                with open(os.path.join(HERE, path), encoding="utf-8") as f:
                    body = f.read().replace("@BASE@", base).encode("utf-8")
                kind = "application/xml"
            elif path.startswith("pictures/") and "/" not in path[len("pictures/"):]:
                file = os.path.join(pictures, path[len("pictures/"):])
                if os.path.isfile(file):
                    with open(file, "rb") as f:
                        body = f.read()
                    kind = "image/png"
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: any free one)")
    parser.add_argument("--config-out", help="write a config file whose feed base is this server")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- CMD ...: run it, then stop")
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    with tempfile.TemporaryDirectory(prefix="posyvale-promo-") as tmp:
        pictures = make_pictures.write_pictures(tmp)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), None)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        server.RequestHandlerClass = make_handler(base, pictures)
        if args.config_out:
            with open(args.config_out, "w", encoding="utf-8") as f:
                json.dump({"feedBaseUrl": base}, f)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            if command:
                return subprocess.call(command)
            print(f"serving the promotion feeds at {base} (Ctrl-C stops)", flush=True)
            thread.join()
        except KeyboardInterrupt:
            pass
        finally:
            server.shutdown()
            server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
