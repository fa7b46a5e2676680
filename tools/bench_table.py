#!/usr/bin/env python3
"""Prints one markdown table of the figures in Google Benchmark JSON files (--benchmark_out).

Each benchmark becomes a row: what it measures, the game's figure, the minimal program's figure
measured in the same run (when the benchmark has one: a counter named anchor_*, or for the content
load the plain read beside it) with the ratio of the two, and the program it came from. Benchmarks this table knows get their own wording and figures; any
other shows its time and counters, so a new benchmark appears without a change here.

Usage: bench_table.py FILE.json...
"""

import json
import os
import sys

# Benchmark name -> what the row is called.
LABELS = {
    "Level156TraceFrame/Moving": "Level 156 in play, a trace moving every frame: CPU per frame (aim: at most 2x)",
    "Level156TraceChangedAreas": "Level 156, a trace moving every frame, drawn only where it changed: CPU per frame (aim: at most 2x the minimal program drawing 21,000 pixels in three scissored rectangles)",
    "HomeAtRest": "Home at rest, drawn only where it changed, paced as the runner: CPU over 2 s (aim: at most 10% of a core)",
    "Level156TraceFrame/Held": "Level 156, a trace held still, every frame drawn anyway: CPU per frame",
    "StarBurstFrame": "Tenth level's star burst: CPU per frame (aim: at most 3x)",
    "StillLevelScreen": "A still level screen: CPU over 2 s, paced as the runner (aim: under 2% of a core)",
    "StartupToFirstFrame": "Start-up to the first frame (headless 640 x 960, first launch; aim: at most 1.25x)",
    "WindowedStartupToFirstFrame": "45 windowed starts to the first frame (the display in DISPLAY, sound opened; aim: none 100 ms over the median)",
    "PeakMemory/HomeHD": "Peak memory at home, HD art, 640 x 960 (aim: at most 1.15x)",
    "PeakMemory/HomeHDR": "Peak memory at home, HDR art, 1280 x 1920 (aim: at most 1.15x)",
    "MonkeyPeakMemory/1000": "Peak memory of a 1,000-event monkey run (64 x 96, every frame drawn)",
    "MonkeyPeakMemory/100000": "Peak memory of a 100,000-event monkey run (aim: within 5 MiB of 1,000)",
    "SplashContentLoad": "Content load as the splash does it (both word lists, checked, + the level file)",
    "PlainRead": "Plain read(2) of the same files' bytes into one buffer",
    "CreateNewGrid/4": "createNewGrid 4 x 4 (hard)",
    "CreateNewGrid/5": "createNewGrid 5 x 5 (hard)",
    "CreateNewGrid/6": "createNewGrid 6 x 6 (hard)",
    "JudgeCoverQuestion/5/8": "Judge of a trace, can the words left cover the tiles left: 8 x 5 levels (aim: well under 1 ms)",
    "JudgeCoverQuestion/6/6": "Judge of a trace, can the words left cover the tiles left: 6 x 6 levels",
    "SceneUpdate/HomeScene": "Home scene: update per frame",
    "SceneDraw/HomeScene": "Home scene: draw per frame",
    "SceneUpdate/Level156": "Level 156 in play (8 x 5 letters): update per frame",
    "SceneDraw/Level156": "Level 156 in play (8 x 5 letters): draw per frame",
    "SceneUpdate/CustomBoard6x6": "6 x 6 custom board (DynamicGrid): update per frame",
    "SceneDraw/CustomBoard6x6": "6 x 6 custom board (DynamicGrid): draw per frame",
    "PeakMemory/TenLevels": "Peak memory (RSS high-water mark) after playing ten levels",
    "FrameOfAnimatedNodes/1000": "Engine: one frame of 1000 animated nodes (no GL)",
    "TouchThroughListeners/2": "Engine: one touch (down, move, up) through 2 listeners",
    "TouchThroughListeners/20": "Engine: one touch (down, move, up) through 20 listeners",
    "TouchThroughListeners/200": "Engine: one touch (down, move, up) through 200 listeners",
    "BoardFrameSubmit": "Renderer: 36-tile board frame, built and submitted",
    "BoardFrameComplete": "Renderer: 36-tile board frame until rasterised",
    "BoardFrameWithNewText": "Renderer: 36-tile board frame with every label rasterised again",
}

# Order of the rows: these first, in this order, then any other benchmark.
ORDER = list(LABELS)

NOT_COUNTERS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
    "error_message", "aggregate_name", "aggregate_unit",
}

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def duration(value, unit):
    """A time with a readable unit."""
    seconds = value * UNIT_SECONDS[unit]
    for name, size in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= size:
            return "%.3g %s" % (seconds / size, name)
    return "%.3g ns" % (seconds / 1e-9)


def base_name(run):
    """The benchmark's name without the suffixes Google Benchmark adds (iterations, manual_time)."""
    parts = [p for p in run["run_name"].split("/")
             if not p.startswith("iterations:") and p not in ("manual_time", "real_time", "process_time")]
    return "/".join(parts)


def figures(name, run):
    """The game's figure, the minimal program's and their ratio (both empty without an anchor)."""
    unit = run["time_unit"]
    cpu = duration(run["cpu_time"], unit)
    real = duration(run["real_time"], unit)
    if name == "StartupToFirstFrame":
        game = run["real_time"] * UNIT_SECONDS[unit] * 1e3
        return ("%.1f ms (mean of %d launches)" % (game, run["iterations"]),
                "%.1f ms" % run["anchor_ms"], "%.2fx" % (game / run["anchor_ms"]))
    if name == "WindowedStartupToFirstFrame":
        return ("median %.1f ms, slowest %.1f ms, %d of %d starts 100 ms or more over the median" % (
            run["median_ms"], run["max_ms"], run["over_100ms"], run["iterations"]), "", "")
    if name.startswith("PeakMemory/") or name.startswith("MonkeyPeakMemory/"):
        game = "%.1f MiB (run took %s)" % (run["peak_rss_MiB"], real)
        if "anchor_MiB" not in run:
            return game, "", ""
        return game, "%.1f MiB" % run["anchor_MiB"], "%.2fx" % (run["peak_rss_MiB"] / run["anchor_MiB"])
    if name == "Level156TraceChangedAreas":
        game = run["cpu_time"] * UNIT_SECONDS[unit]
        return ("%s CPU, %d pixels drawn a frame, draw calls: %d; %.2fx the minimal program's whole frame (%s)" % (
            cpu, run["changed_pixels"], run["draw_calls"], game / (run["anchor_us"] * 1e-6),
            duration(run["anchor_us"], "us")),
            "%s CPU (three rectangles)" % duration(run["anchor_changed_us"], "us"),
            "%.2fx" % (game / (run["anchor_changed_us"] * 1e-6)))
    if name == "HomeAtRest":
        return ("%.1f%% of a core, %s CPU per frame drawn, %d frames, %d pixels drawn a frame" % (
            run["core_percent"], duration(run["frame_us"], "us"), run["frames_drawn"], run["changed_pixels"]),
            "%.1f%% drawing as many pixels in three rectangles, %.1f%% drawing whole frames (60 a second)" % (
                run["anchor_changed_core_percent"], run["anchor_core_percent"]),
            "%.2fx" % (run["core_percent"] / run["anchor_changed_core_percent"]))
    if name == "StillLevelScreen":
        return ("%.2f%% of a core" % run["core_percent"], "%.1f%% (60 frames a second)" % run["anchor_core_percent"],
                "")
    if name.startswith("CreateNewGrid/"):
        return "mean %s, p99 %s, %.2f walks per board" % (
            duration(run["mean_us"], "us"), duration(run["p99_us"], "us"), run["attempts_per_board"]), "", ""
    if name.startswith("JudgeCoverQuestion/"):
        return "mean %s, slowest %s, over %d questions" % (
            duration(run["mean_us"], "us"), duration(run["max_us"], "us"), run["questions"]), "", ""
    if name.startswith("SceneUpdate/"):
        return "%s CPU" % cpu, "", ""
    if "anchor_us" in run:
        game = "%s CPU, draw calls: %d" % (cpu, run["draw_calls"])
        if run.get("kept_pictures"):
            game += ", kept pictures shown: %d" % run["kept_pictures"]
        if run.get("repainted_pixels"):
            game += " (%d pixels of it drawn again)" % run["repainted_pixels"]
        ratio = run["cpu_time"] * UNIT_SECONDS[unit] / (run["anchor_us"] * 1e-6) if run["anchor_us"] > 0 else 0
        return game, duration(run["anchor_us"], "us") + " CPU", "%.2fx" % ratio
    if name in ("BoardFrameComplete", "BoardFrameWithNewText"):
        return "%s CPU, %s wall with the rasteriser, draw calls: %d" % (cpu, real, run["draw_calls"]), "", ""
    if name == "BoardFrameSubmit":
        return "%s CPU, draw calls: %d" % (cpu, run["draw_calls"]), "", ""
    if name.startswith("FrameOfAnimatedNodes/"):
        return "%s CPU, %d renderer calls a frame" % (cpu, run["draw calls per frame"]), "", ""
    if name in ("SplashContentLoad", "PlainRead"):
        return real, "", ""
    counters = ", ".join("%s: %.4g" % (key.replace("_", " "), value) for key, value in run.items()
                         if key not in NOT_COUNTERS and isinstance(value, (int, float)))
    return "%s CPU%s" % (cpu, ", " + counters if counters else ""), "", ""


def seconds(run):
    return run["real_time"] * UNIT_SECONDS[run["time_unit"]]


def with_plain_read(rows):
    """The splash's content load beside the plain read of the same files measured in the same run, as
    the frame figures stand beside the minimal program; the plain read then needs no row of its own."""
    load = rows.get("SplashContentLoad")
    read = rows.get("PlainRead")
    if not load or not read or not load[2] or not read[2] or seconds(read[2]) <= 0:
        return
    program, (game, _, _), run = load
    plain_read = read[1][0] + " read(2)"
    ratio = "%.2fx" % (seconds(run) / seconds(read[2]))
    rows["SplashContentLoad"] = (program, (game, plain_read, ratio), run)
    del rows["PlainRead"]


def main():
    rows = {}
    for path in sys.argv[1:]:
        program = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        for run in report.get("benchmarks", []):
            if run.get("run_type") != "iteration":
                continue
            name = base_name(run)
            if run.get("error_occurred"):
                rows[name] = (program, ("FAILED: " + run.get("error_message", ""), "", ""), None)
            else:
                rows[name] = (program, figures(name, run), run)

    with_plain_read(rows)
    print("| Figure | Game | Minimal program | Ratio | Program |")
    print("|---|---|---|---|---|")
    names = [n for n in ORDER if n in rows] + sorted(n for n in rows if n not in LABELS)
    for name in names:
        program, (game, anchor, ratio), _ = rows[name]
        print("| %s | %s | %s | %s | `%s` |" % (LABELS.get(name, name), game, anchor, ratio, program))


if __name__ == "__main__":
    main()
