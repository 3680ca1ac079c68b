"""The page against its scriptless markup, on the same low-tier phone on any host.

Lighthouse's phone preset slows the host's processor four times, so the
phone it simulates is only as slow as the host allows: on a fast host every
page scores 100. DevTools calibrates instead, and so does this: it measures
the host's Lighthouse benchmarkIndex first and slows the processor by the
index over 264, the index of a low-tier phone (Moto G Power 2022), never
less than four times. The phone's link is Lighthouse's slow 4G.

Three pages are served from the loopback, compressed with gzip as a host
would serve them, and audited in turn each round, the order turned about
every round: the page as published, the same markup with its scripts taken
out (the floor of any page that shows this form), and, with a module floor,
the site with a module that only says ready (the least any page that starts
a WebAssembly module this way can do). Each audit is a first visit with a
fresh profile, by the tests' pinned Lighthouse in headless Chromium.

Each round audits every page twice: once with Lighthouse's simulated
throttling, which gives the scores and metrics, and once with the processor
really slowed by the same multiplier (DevTools throttling), whose trace
shows the main thread's tasks as the phone would run them. Prints the
multiplier with every figure; the medians and ranges of the scores and
metrics; the page against its markup and the goals; from each median run's
trace the longest main-thread task after the first contentful paint; and
the download, gzipped.

    lighthouse.py RUNS SITE_DIR STATIC_PAGE LIGHTHOUSE_CLI MODULE_FLOOR_DIR [KEEP_DIR]

MODULE_FLOOR_DIR may be "" for none. With KEEP_DIR, every report and trace
is kept there.
"""

import gzip
import json
import os
import re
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
# Audit id, label, unit.
METRICS = (
    ("total-blocking-time", "TBT", "ms"),
    ("first-contentful-paint", "FCP", "ms"),
    ("largest-contentful-paint", "LCP", "ms"),
    ("interactive", "TTI", "ms"),
    ("speed-index", "SI", "ms"),
    ("cumulative-layout-shift", "CLS", ""),
)
# A low-tier phone's benchmarkIndex, as DevTools calibrates against.
LOW_TIER_PHONE_INDEX = 264
LEAST_SLOWDOWN = 4
# The page against its markup: LCP and time to interactive at most these
# times the markup's, blocking at most this much longer, the performance
# score at most this many points lower; the download at most this, gzipped.
GOAL_RATIO = {"largest-contentful-paint": 1.00, "interactive": 1.25}
GOAL_TBT_OVER_MS = 50
GOAL_POINTS = 2
GOAL_DOWNLOAD = 80 * 1024
# A long task, as Lighthouse and the browser count them.
LONG_TASK_MS = 50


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


def audit(cli, url, out_json, slowdown=None, devtools=False, categories=CATEGORIES):
    """One Lighthouse run of url with the phone preset; its report as a dict.
    The trace is saved beside out_json (its name less .json, -0.trace.json)."""
    command = [
        "node", cli, url,
        "--output=json", "--output-path=" + out_json, "--quiet", "--save-assets",
        "--only-categories=" + ",".join(categories),
        # Nothing outside the loopback.
        "--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    ]
    if slowdown is not None:
        command.append("--throttling.cpuSlowdownMultiplier=%.2f" % slowdown)
    if devtools:
        command.append("--throttling-method=devtools")
    env = dict(os.environ, CHROME_PATH=os.environ.get("CHROME_PATH", "/usr/bin/chromium"))
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)
    with open(out_json, encoding="utf-8") as f:
        report = json.load(f)
    if report.get("runtimeError"):
        sys.exit("Lighthouse could not audit %s: %s" % (url, report["runtimeError"]))
    return report


def trace_path(out_json):
    return out_json[:-len(".json")] + "-0.trace.json"


def longest_task_after_fcp(trace_file, after="firstContentfulPaint"):
    """The longest task on the page's main thread that began after its first
    contentful paint (or after the event named `after`), in ms as the trace
    has it, and its start after that; (None, None) where the trace shows no
    paint."""
    with open(trace_file, encoding="utf-8") as f:
        data = json.load(f)
    events = data["traceEvents"] if isinstance(data, dict) else data
    frame, pid = None, None
    for e in events:
        if e.get("name") == "TracingStartedInBrowser":
            for candidate in e.get("args", {}).get("data", {}).get("frames", []):
                if not candidate.get("parent"):
                    frame, pid = candidate.get("frame"), candidate.get("processId")
                    break
    paints = [e["ts"] for e in events if e.get("name") == "firstContentfulPaint"
              and (frame is None or e.get("args", {}).get("frame") == frame)]
    if not paints:
        return None, None
    fcp = min(paints)
    if after != "firstContentfulPaint":
        marks = [e["ts"] for e in events if e.get("name") == after and e["ts"] >= fcp]
        if not marks:
            return None, None
        fcp = min(marks)
    if pid is None:
        pid = next(e["pid"] for e in events if e.get("name") == "firstContentfulPaint")
    # The renderer's main thread: the one named so in the page's process. A
    # navigation may move the page to another process, whose main thread
    # painted.
    mains = {(e["pid"], e["tid"]) for e in events if e.get("name") == "thread_name"
             and e.get("args", {}).get("name") == "CrRendererMain"}
    painted_in = {(e["pid"], e["tid"]) for e in events if e.get("name") == "firstContentfulPaint"}
    threads = (mains & painted_in) or {t for t in mains if t[0] == pid}
    tasks = [e for e in events if e.get("name") == "RunTask" and e.get("ph") == "X"
             and (e["pid"], e["tid"]) in threads and e["ts"] >= fcp]
    if not tasks:
        return 0.0, None
    longest = max(tasks, key=lambda e: e.get("dur", 0))
    return longest.get("dur", 0) / 1000, (longest["ts"] - fcp) / 1000


def figures(report):
    """Scores (0-100) and metrics of one report; None where it has none."""
    out = {}
    for name in CATEGORIES:
        category = report["categories"].get(name)
        out[name] = None if not category or category["score"] is None else round(category["score"] * 100)
    for audit_id, _, _ in METRICS:
        out[audit_id] = report["audits"][audit_id].get("numericValue")
    # Where the blocking comes from: the main thread's long tasks, as simulated.
    out["long-tasks"] = [(t["startTime"], t["duration"], t["url"].rsplit("/", 1)[-1] or "(page)")
                         for t in (report["audits"]["long-tasks"].get("details") or {}).get("items", [])]
    out["benchmark-index"] = report.get("environment", {}).get("benchmarkIndex")
    return out


def spread(values, unit):
    values = [v for v in values if v is not None]
    if not values:
        return "%-20s" % "n/a"
    fmt = "%.0f" if unit == "ms" or isinstance(values[0], int) else "%.3f"
    return "%-20s" % ((fmt + " (" + fmt + "-" + fmt + ")") % (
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


def median_run(rows, key):
    """The run whose `key` is the median (the lower of the two middle ones)."""
    ordered = sorted(range(len(rows)), key=lambda i: rows[i][key])
    return ordered[(len(ordered) - 1) // 2]


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9, mtime=0))


def download(site):
    """The page, its module script and its WebAssembly, gzipped, in bytes;
    and the rest of what a first visit fetches (manifest, icon)."""
    names = os.listdir(site)
    core = ["index.html"] + sorted(n for n in names if re.fullmatch(r"tovalin\.[0-9a-f]{16}\.(js|wasm)", n))
    rest = sorted(n for n in names if n.endswith(".webmanifest") or re.fullmatch(r"icon-192\..*\.png", n))
    return ({n: gzipped(os.path.join(site, n)) for n in core},
            {n: gzipped(os.path.join(site, n)) for n in rest})


def main():
    runs, site, static, cli = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    module_floor = sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None
    keep = sys.argv[6] if len(sys.argv) > 6 else None
    root = tempfile.mkdtemp(prefix="tovalin-lighthouse-")
    reports = tempfile.mkdtemp(prefix="tovalin-lighthouse-reports-")
    try:
        shutil.copytree(site, root, dirs_exist_ok=True)
        shutil.copy(static, os.path.join(root, "static.html"))
        pages = ["page", "static"]
        if module_floor:
            harness.copy_with_module(site, module_floor, os.path.join(root, "module-floor"))
            pages.append("floor")
        results = {name: [] for name in pages}
        traces = {name: [] for name in pages}
        slowed = {name: [] for name in pages}
        # The same, after the whole page is parsed: where a module starts.
        parsed = {name: [] for name in pages}
        lost = {}
        with harness.serve(root, CompressingHandler) as server:
            urls = {"page": server.base, "static": server.base + "static.html",
                    "floor": server.base + "module-floor/"}
            # The host's speed, as Lighthouse measures it in each run: the
            # median of three runs of the markup, which also warm the host up.
            indexes = []
            for i in range(3):
                out = os.path.join(reports, "calibrate-%d.json" % (i + 1))
                indexes.append(audit(cli, urls["static"], out, categories=("performance",))
                               .get("environment", {}).get("benchmarkIndex"))
            index = statistics.median(indexes)
            slowdown = max(LEAST_SLOWDOWN, index / LOW_TIER_PHONE_INDEX)
            print("host benchmarkIndex %.0f (%s): the processor slowed x%.2f, a low-tier phone's"
                  % (index, ", ".join("%.0f" % i for i in indexes), slowdown), file=sys.stderr, flush=True)
            for run in range(runs):
                # Turn about which goes first, so that none always follows another.
                order = pages[run % len(pages):] + pages[:run % len(pages)]
                for name in order:
                    out = os.path.join(reports, "%s-%d.json" % (name, run + 1))
                    report = audit(cli, urls[name], out, slowdown)
                    results[name].append(figures(report))
                    traces[name].append(trace_path(out))
                    for audit_id in failing(report):
                        lost.setdefault(name, set()).add(audit_id)
                    out = os.path.join(reports, "%s-%d-slowed.json" % (name, run + 1))
                    audit(cli, urls[name], out, slowdown, devtools=True, categories=("performance",))
                    slowed[name].append(longest_task_after_fcp(trace_path(out)))
                    parsed[name].append(longest_task_after_fcp(trace_path(out), "MarkDOMContent"))
                    row = results[name][-1]
                    print("  x%.2f run %d %-6s performance %3s  TBT %5.0f ms  LCP %5.0f ms  TTI %5.0f ms"
                          "  longest task after FCP, slowed: %s ms" % (
                              slowdown, run + 1, name, row["performance"], row["total-blocking-time"],
                              row["largest-contentful-paint"], row["interactive"],
                              "n/a" if slowed[name][-1][0] is None else "%.0f" % slowed[name][-1][0]),
                          file=sys.stderr, flush=True)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in sorted(os.listdir(reports)):
                shutil.copy(os.path.join(reports, name), keep)

        seen = [r["benchmark-index"] for name in pages for r in results[name] if r["benchmark-index"]]
        print("Lighthouse %s, phone preset (slow 4G), the processor slowed x%.2f: host benchmarkIndex "
              "%.0f over a low-tier phone's %d; %d rounds, each page in turn, served gzipped from the loopback"
              % (report["lighthouseVersion"], slowdown, index, LOW_TIER_PHONE_INDEX, runs))
        print("benchmarkIndex during the rounds: %.0f (%.0f-%.0f)" % (
            statistics.median(seen), min(seen), max(seen)))
        print("median (range), x%.2f" % slowdown)
        print()
        print("%-8s %s" % ("", "".join("%-20s" % c for c in CATEGORIES)))
        for name in pages:
            rows = results[name]
            print("%-8s %s" % (name, "".join(spread([r[c] for r in rows], "") for c in CATEGORIES)))
        print("%-8s %s" % ("", "".join(
            "%-20s" % (label + (" (" + unit + ")" if unit else "")) for _, label, unit in METRICS)))
        for name in pages:
            rows = results[name]
            print("%-8s %s" % (name, "".join(spread([r[a] for r in rows], unit) for a, _, unit in METRICS)))
        median = {name: {key: statistics.median(r[key] for r in results[name])
                         for key in CATEGORIES + tuple(m[0] for m in METRICS)
                         if results[name][0][key] is not None}
                  for name in pages}

        def verdict(ok):
            return "met" if ok else "NOT met"

        print()
        print("the page against its markup, x%.2f (simulated: a report of what Lantern models; what a phone "
              "user waits for is bench/web-phone.sh's):" % slowdown)
        page, floor = median["page"], median["static"]
        for audit_id, label, _ in METRICS[:-1]:
            ratio = page[audit_id] / floor[audit_id] if floor[audit_id] else (
                float("inf") if page[audit_id] else 1.0)
            goal = GOAL_RATIO.get(audit_id)
            also = ""
            if "floor" in median and median["floor"].get(audit_id):
                also = "  (module floor/static %.2f)" % (median["floor"][audit_id] / floor[audit_id]
                                                         if floor[audit_id] else float("inf"))
            print("  %-4s page/static %5.2f%s%s" % (
                label, ratio, "" if goal is None else "  goal at most %.2f: %s" % (goal, verdict(ratio <= goal)),
                also))
        over = page["total-blocking-time"] - floor["total-blocking-time"]
        print("  TBT  page %.0f ms, static %.0f ms: %+.0f ms  goal at most +%d ms: %s%s" % (
            page["total-blocking-time"], floor["total-blocking-time"], over, GOAL_TBT_OVER_MS,
            verdict(over <= GOAL_TBT_OVER_MS),
            "  (module floor %+.0f ms)" % (median["floor"]["total-blocking-time"] - floor["total-blocking-time"])
            if "floor" in median else ""))
        points = floor["performance"] - page["performance"]
        print("  performance page %g, static %g: %g points below  goal at most %d: %s%s" % (
            page["performance"], floor["performance"], points, GOAL_POINTS, verdict(points <= GOAL_POINTS),
            "  (module floor %g)" % median["floor"]["performance"] if "floor" in median else ""))
        for name in CATEGORIES[1:]:
            print("  %-14s page %g  goal 100: %s" % (name, page[name], verdict(page[name] == 100)))

        print()
        print("longest main-thread task after the first contentful paint, x%.2f:" % slowdown)
        for name in pages:
            rows = results[name]
            at = median_run(rows, "total-blocking-time")
            task, start = longest_task_after_fcp(traces[name][at])
            measured = [t for t, _ in slowed[name] if t is not None]
            after_parse = [t for t, _ in parsed[name] if t is not None]
            print("  %-6s median run's trace (run %d, unslowed) %s; slowed runs' traces %s, after the page "
                  "is parsed %s (a long task: over %d ms)" % (
                      name, at + 1,
                      "n/a" if task is None else "%.1f ms at FCP+%.0f ms, x%.2f = %.0f ms" % (
                          task, start or 0, slowdown, task * slowdown),
                      spread(measured, "ms").strip() + " ms" if measured else "n/a",
                      spread(after_parse, "ms").strip() + " ms" if after_parse else "n/a", LONG_TASK_MS))
        for name in pages:
            run = results[name][median_run(results[name], "total-blocking-time")]
            print("  %s, long tasks of its median run, simulated (start+duration ms, script): %s" % (
                name, ", ".join("%.0f+%.0f %s" % task for task in sorted(run["long-tasks"])) or "none"))
        for name in pages:
            if lost.get(name):
                print("  %s loses points on: %s" % (name, ", ".join(sorted(lost[name]))))

        core, rest = download(site)
        total = sum(core.values())
        print()
        print("download, gzipped: %.1f KB (%s)  goal at most %d KB: %s; with %s %.1f KB" % (
            total / 1024, ", ".join("%s %.1f" % (re.sub(r"\.[0-9a-f]{16}", "", n), b / 1024)
                                     for n, b in core.items()),
            GOAL_DOWNLOAD // 1024, verdict(total <= GOAL_DOWNLOAD),
            " and ".join(re.sub(r"\.[0-9a-f]{16}", "", n) for n in rest), (total + sum(rest.values())) / 1024))
    finally:
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(reports, ignore_errors=True)


if __name__ == "__main__":
    main()
