#!/usr/bin/python3
"""Measures the built page (build/web/site by default) with Lighthouse's mobile profile, driving
Debian's Chromium headless, and prints its performance, accessibility and best-practices scores and
whether it is installable. The page is served from this machine as a static host serves it: text,
fonts, sounds and the WebAssembly gzip-compressed (level 9), pictures and .gz files as they are.

    web_lighthouse.py [SITE] [REPORT.json]

Lighthouse is the npm registry's package (version 11, the last with the installability audits),
installed into build/lighthouse on first use with Debian's npm.
"""
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIGHTHOUSE_DIR = os.path.join(ROOT, "build", "lighthouse")
LIGHTHOUSE = os.path.join(LIGHTHOUSE_DIR, "node_modules", ".bin", "lighthouse")
SENT_AS_IS = (".png", ".gz", ".mp3")


class CompressingHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if (os.path.isdir(path) or path.endswith(SENT_AS_IS) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def install_lighthouse():
    if os.path.exists(LIGHTHOUSE):
        return
    if not shutil.which("npm"):
        subprocess.run(["bash", os.path.join(ROOT, "tools", "install-packages.sh"), "npm"], check=True)
    os.makedirs(LIGHTHOUSE_DIR, exist_ok=True)
    subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", LIGHTHOUSE_DIR, "lighthouse@11"],
                   check=True)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web", "site")
    report = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "web", "lighthouse.json")
    install_lighthouse()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CompressingHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="tilecrest-lighthouse-")
    try:
        url = "http://127.0.0.1:%d/index.html" % server.server_port
        flags = "--headless=new --no-sandbox --user-data-dir=%s" % profile
        subprocess.run([LIGHTHOUSE, url, "--quiet", "--output=json", "--output-path=" + report,
                        "--chrome-flags=" + flags], check=True,
                       env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"))
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    with open(report, encoding="utf-8") as f:
        result = json.load(f)
    for category in ("performance", "accessibility", "best-practices", "pwa"):
        score = result["categories"].get(category, {}).get("score")
        print("%s: %s" % (category, "n/a" if score is None else round(score * 100)))
    installable = result["audits"].get("installable-manifest", {})
    print("installable: %s" % ("yes" if installable.get("score") == 1 else "no"))
    for key in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                "cumulative-layout-shift", "speed-index", "interactive"):
        audit = result["audits"].get(key)
        if audit:
            print("  %s: %s" % (audit["title"], audit.get("displayValue", "")))
    failed = [a["title"] for a in result["audits"].values()
              if a.get("score") is not None and a["score"] < 0.9 and a.get("scoreDisplayMode") in ("binary", "numeric")]
    if failed:
        print("below 90: " + "; ".join(sorted(failed)))


if __name__ == "__main__":
    main()
