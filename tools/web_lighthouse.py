#!/usr/bin/python3
"""Measures the built page (build/web/site by default) with Lighthouse's mobile profile, driving
Debian's Chromium headless, and prints its performance, accessibility and best-practices scores and
whether it is installable. The page is served from this machine as a static host serves it: text,
fonts, sounds and the WebAssembly gzip-compressed (level 9), pictures and .gz files as they are.

    web_lighthouse.py [SITE] [REPORT.json] [--runs N] [--beside OTHER_SITE]

With --runs, the page is measured N times (each report REPORT-1.json and so on) and the median of
each figure is printed with its lowest and highest run; with --beside, another build's site is
measured in turn with it, run for run, so that both see the same load of the machine.

Lighthouse is the npm registry's package (version 11, the last with the installability audits),
installed into build/lighthouse on first use with Debian's npm.
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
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


FIGURES = ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
           "cumulative-layout-shift", "speed-index", "interactive")
CATEGORIES = ("performance", "accessibility", "best-practices", "pwa")


def measure(site, report):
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
        return json.load(f)


def score(result, category):
    value = result["categories"].get(category, {}).get("score")
    return None if value is None else round(value * 100)


def print_one(result):
    for category in CATEGORIES:
        value = score(result, category)
        print("%s: %s" % (category, "n/a" if value is None else value))
    installable = result["audits"].get("installable-manifest", {})
    print("installable: %s" % ("yes" if installable.get("score") == 1 else "no"))
    for key in FIGURES:
        audit = result["audits"].get(key)
        if audit:
            print("  %s: %s" % (audit["title"], audit.get("displayValue", "")))
    failed = [a["title"] for a in result["audits"].values()
              if a.get("score") is not None and a["score"] < 0.9 and a.get("scoreDisplayMode") in ("binary", "numeric")]
    if failed:
        print("below 90: " + "; ".join(sorted(failed)))


def print_runs(name, results):
    print("%s, %d runs: median (lowest to highest)" % (name, len(results)))
    rows = [(category, [score(r, category) for r in results]) for category in CATEGORIES]
    rows += [(key, [r["audits"][key]["numericValue"] for r in results]) for key in FIGURES]
    for key, values in rows:
        if any(v is None for v in values):
            continue
        unit = " ms" if key in FIGURES and key != "cumulative-layout-shift" else ""
        print("  %s: %.4g%s (%.4g to %.4g)" % (key, statistics.median(values), unit, min(values), max(values)))
    installable = sum(r["audits"].get("installable-manifest", {}).get("score") == 1 for r in results)
    print("  installable: %d of %d" % (installable, len(results)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("report", nargs="?", default=os.path.join(ROOT, "build", "web", "lighthouse.json"))
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--beside", help="another build's site, measured in turn with SITE")
    options = parser.parse_args()
    install_lighthouse()
    if options.runs == 1 and not options.beside:
        print_one(measure(options.site, options.report))
        return
    sites = [("site", options.site)] + ([("beside", options.beside)] if options.beside else [])
    results = {name: [] for name, _ in sites}
    stem = os.path.splitext(options.report)[0]
    for run in range(1, options.runs + 1):
        for name, site in sites:
            result = measure(site, "%s-%s-%d.json" % (stem, name, run))
            results[name].append(result)
            print("%s run %d: performance %s, total blocking time %s" % (
                name, run, score(result, "performance"),
                result["audits"]["total-blocking-time"].get("displayValue", "")), flush=True)
    for name, site in sites:
        print_runs("%s (%s)" % (name, site), results[name])


if __name__ == "__main__":
    main()
