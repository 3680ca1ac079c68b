"""The page against its scriptless markup, as Lighthouse audits them.

Both are served from the loopback, compressed with gzip as a host would
serve them, and audited in turn by Lighthouse (the tests' pinned copy, run
with Node.js) in headless Chromium, with its phone preset (a mid-range
phone's processor, four times slower than this one, and slow 4G, both
simulated) and its desktop preset. Each audit is a first visit: Lighthouse
starts every run with a fresh profile. Prints, for each preset and page, the
median and range of the four category scores, total blocking time and the
paints, then the page against its markup with the goals: blocking time at
most 1.25 times, largest contentful paint at most 1.20 times, performance
within 3 points.

    lighthouse.py RUNS SITE_DIR STATIC_PAGE LIGHTHOUSE_CLI [KEEP_DIR]

With KEEP_DIR, every report is kept there as JSON (open one in the
Lighthouse viewer, or read its diagnostics: its long tasks, its main-thread
work by kind).
"""

import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing written into the source tree
import harness  # noqa: E402  (the loopback server)

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# Audit id, label, unit divisor.
METRICS = (
    ("total-blocking-time", "TBT", "ms"),
    ("first-contentful-paint", "FCP", "ms"),
    ("largest-contentful-paint", "LCP", "ms"),
    ("speed-index", "SI", "ms"),
    ("cumulative-layout-shift", "CLS", ""),
)
# The page against its markup: ratio at most (metrics), points at most (score).
GOALS = {"total-blocking-time": 1.25, "largest-contentful-paint": 1.20}
SCORE_POINTS = 3


class CompressingHandler(harness.SiteHandler):
    """Each file gzipped for a client that takes it, as a host's server does;
    no fault paths."""

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        encoded = "gzip" in self.headers.get("Accept-Encoding", "")
        if encoded:
            body = gzip.compress(body, compresslevel=9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # Lighthouse leaves a page before all it asked for arrived


def audit(cli, url, preset, out_json):
    """One Lighthouse run of url; its report as a dict."""
    command = [
        "node", cli, url,
        "--output=json", "--output-path=" + out_json, "--quiet",
        "--only-categories=" + ",".join(CATEGORIES),
        # Nothing outside the loopback.
        "--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    ]
    if preset == "desktop":
        command.append("--preset=desktop")
    env = dict(os.environ, CHROME_PATH=os.environ.get("CHROME_PATH", "/usr/bin/chromium"))
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)
    with open(out_json, encoding="utf-8") as f:
        report = json.load(f)
    if report.get("runtimeError"):
        sys.exit("Lighthouse could not audit %s: %s" % (url, report["runtimeError"]))
    return report


def figures(report):
    """Scores (0-100) and metrics of one report; None where it has none."""
    out = {}
    for name in CATEGORIES:
        score = report["categories"][name]["score"]
        out[name] = None if score is None else round(score * 100)
    for audit_id, _, _ in METRICS:
        out[audit_id] = report["audits"][audit_id].get("numericValue")
    # Where the blocking comes from: the main thread's long tasks, as simulated.
    out["long-tasks"] = [(t["startTime"], t["duration"], t["url"].rsplit("/", 1)[-1] or "(page)")
                         for t in (report["audits"]["long-tasks"].get("details") or {}).get("items", [])]
    return out


def spread(values, unit):
    values = [v for v in values if v is not None]
    if not values:
        return "%-22s" % "n/a"
    fmt = "%.0f" if unit == "ms" or isinstance(values[0], int) else "%.3f"
    return "%-22s" % ((fmt + " (" + fmt + "-" + fmt + ")") % (
        statistics.median(values), min(values), max(values)))


def failing(report):
    """Ids of the audits that cost the three non-performance categories points."""
    ids = set()
    for name in CATEGORIES[1:]:
        for ref in report["categories"][name]["auditRefs"]:
            score = report["audits"][ref["id"]]["score"]
            if ref.get("weight") and score is not None and score < 1:
                ids.add(ref["id"])
    return ids


def main():
    runs, site, static, cli = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    keep = sys.argv[5] if len(sys.argv) > 5 else None
    root = tempfile.mkdtemp(prefix="tovalin-lighthouse-")
    reports = tempfile.mkdtemp(prefix="tovalin-lighthouse-reports-")
    try:
        shutil.copytree(site, root, dirs_exist_ok=True)
        shutil.copy(static, os.path.join(root, "static.html"))
        pages = ("page", "static")
        presets = ("phone", "desktop")
        results = {(p, s): [] for p in presets for s in pages}
        lost = {}
        with harness.serve(root, CompressingHandler) as server:
            urls = {"page": server.base, "static": server.base + "static.html"}
            for run in range(runs):
                for preset in presets:
                    # Turn about which goes first, so that neither always follows the other.
                    for name in pages if run % 2 == 0 else pages[::-1]:
                        out = os.path.join(reports, "%s-%s-%d.json" % (preset, name, run + 1))
                        report = audit(cli, urls[name], preset, out)
                        results[preset, name].append(figures(report))
                        for audit_id in failing(report):
                            lost.setdefault((preset, name), set()).add(audit_id)
                        print("  run %d %-7s %-6s performance %3s  TBT %5.0f ms  LCP %5.0f ms" % (
                            run + 1, preset, name, results[preset, name][-1]["performance"],
                            results[preset, name][-1]["total-blocking-time"],
                            results[preset, name][-1]["largest-contentful-paint"]),
                            file=sys.stderr, flush=True)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in sorted(os.listdir(reports)):
                shutil.copy(os.path.join(reports, name), keep)

        print("Lighthouse %s, %d runs of each page and preset in turn, served gzipped from the loopback"
              % (report["lighthouseVersion"], runs))
        print("median (range)")
        for preset in presets:
            print()
            print("%-8s %-7s %s" % (preset, "", "".join("%-22s" % c for c in CATEGORIES)))
            for name in pages:
                rows = results[preset, name]
                print("%-8s %-7s %s" % ("", name, "".join(
                    spread([r[c] for r in rows], "") for c in CATEGORIES)))
            print("%-8s %-7s %s" % ("", "", "".join(
                "%-22s" % (label + (" (" + unit + ")" if unit else "")) for _, label, unit in METRICS)))
            for name in pages:
                rows = results[preset, name]
                print("%-8s %-7s %s" % ("", name, "".join(
                    spread([r[a] for r in rows], unit) for a, _, unit in METRICS)))
            median = {name: {key: statistics.median(r[key] for r in results[preset, name])
                             for key in CATEGORIES + tuple(m[0] for m in METRICS)
                             if results[preset, name][0][key] is not None}
                      for name in pages}
            for audit_id, label, _ in METRICS[:-1]:
                page, floor = median["page"][audit_id], median["static"][audit_id]
                ratio = page / floor if floor else float("inf") if page else 1.0
                goal = GOALS.get(audit_id)
                print("  ratio %-4s page/static %5.2f%s" % (
                    label, ratio, "" if goal is None else "  (goal at most %.2f: %s)" % (
                        goal, "met" if ratio <= goal else "NOT met")))
            points = median["static"]["performance"] - median["page"]["performance"]
            print("  performance page %g, static %g: %g points below  (goal at most %d: %s)" % (
                median["page"]["performance"], median["static"]["performance"], points,
                SCORE_POINTS, "met" if points <= SCORE_POINTS else "NOT met"))
            for name in CATEGORIES[1:]:
                score = median["page"][name]
                print("  %-14s page %g  (goal 100: %s)" % (name, score, "met" if score == 100 else "NOT met"))
            for name in pages:
                # The run of median blocking time: its long tasks in the order they ran.
                rows = sorted(results[preset, name], key=lambda r: r["total-blocking-time"])
                run = rows[(len(rows) - 1) // 2]
                print("  %s, long tasks of its median run (start+duration ms, script): %s" % (
                    name, ", ".join("%.0f+%.0f %s" % task for task in sorted(run["long-tasks"]))
                    or "none"))
            for name in pages:
                if lost.get((preset, name)):
                    print("  %s loses points on: %s" % (name, ", ".join(sorted(lost[preset, name]))))
    finally:
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(reports, ignore_errors=True)


if __name__ == "__main__":
    main()
