#!/usr/bin/env python3
"""Snapfit beside the bare floor program, in one run: five figures and their ratios.

    bench/probe.py [--build build] [--floor ../shared/floor] [--runs 3] [--quick]

The floor is a bare SDL2 program (one SVG in four textures and a label, 1080x1920): the least
any game on these libraries pays. It is built here from its folder with g++ (its frame timer
with gcc). Needs valgrind, Xvfb, /usr/bin/time and timeout. Absolute figures on a shared machine
are noisy; the ratios of runs made side by side are what to compare. Times are medians of --runs
runs.

Snapfit draws a desktop window with its own painter on the window's surface (the floor uses
SDL's renderer: software where named, else its default, GL on this kind of machine).

  1. instructions per frame while a piece is dragged (dummy video; the floor: software renderer)
  2. CPU seconds over 5 s left alone in a window (level 1, Xvfb; the floor: GL), and for
     reference Snapfit drawing through SDL's GL renderer (--drawer sdl)
  3. launch to first frame shown (Xvfb, dummy sound; the floor: software renderer)
  4. longest frame / median frame of an autoplay run (dummy video, steps of 1/60 s as fast as
     they go: each frame's own work, no sleeping), of every frame and of the frames that drew
     (nearly half the frames have nothing new to show and draw nothing); for reference also the
     frame of those that drew which a thousandth of them are longer than, and the floor's own
     longest / median of 5000 frames beside each run: it does the same work every frame, so
     that is what the machine alone adds
  5. peak RSS over that autoplay run (every level; --quick: the first three), read back from the
     art cache, and the first run's, which starts with that cache empty
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, env=None, cwd=None, timeout=None):
    p = subprocess.run(cmd, env=env, cwd=cwd, capture_output=True, text=True, timeout=timeout)
    return p


def build_floor(src, out):
    os.makedirs(out, exist_ok=True)
    for f in ("floor.cpp", "piece.svg"):
        shutil.copy(os.path.join(src, f), out)
    font = run(["fc-match", "-f", "%{file}", "DejaVu Sans"]).stdout.strip()
    shutil.copy(font, os.path.join(out, "DejaVuSans.ttf"))
    flags = run(["sdl2-config", "--cflags"]).stdout.split()
    p = run(["g++", "-std=c++20", "-O2", os.path.join(out, "floor.cpp"), "-o", os.path.join(out, "sdl-floor"), *flags,
             "-lSDL2", "-lSDL2_image", "-lSDL2_ttf"])
    if p.returncode != 0:
        sys.exit("floor does not build:\n" + p.stderr)
    return os.path.join(out, "sdl-floor")


def build_present_times(out):
    lib = os.path.join(out, "present_times.so")
    p = run(["gcc", "-O2", "-shared", "-fPIC", os.path.join(REPO, "bench", "present_times.c"), "-o", lib, "-ldl"])
    if p.returncode != 0:
        sys.exit("present_times.c does not build:\n" + p.stderr)
    return lib


def display_in_use(n):
    # A display is taken while the server named in its lock file lives; a killed server leaves
    # its lock behind, which the next server started on that number replaces.
    try:
        with open(f"/tmp/.X{n}-lock") as f:
            os.kill(int(f.read().strip()), 0)
        return True
    except (FileNotFoundError, ValueError):
        return os.path.exists(f"/tmp/.X11-unix/X{n}")
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def stop_xvfb(x):
    # Asked to stop, the server removes its lock and socket; killed, it leaves them behind.
    x.terminate()
    try:
        x.wait(timeout=5)
    except subprocess.TimeoutExpired:
        x.kill()


def start_xvfb():
    for n in range(140, 200):
        if display_in_use(n):
            continue
        x = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return x, f":{n}"
            time.sleep(0.1)
        stop_xvfb(x)
    sys.exit("no Xvfb display could be started")


def instructions(cmd, env, cwd):
    p = run(["valgrind", "--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=/dev/null", *cmd], env=env, cwd=cwd)
    m = re.search(r"I\s+refs:\s+([\d,]+)", p.stderr)
    if not m:
        sys.exit("valgrind gave no count for " + " ".join(cmd) + ":\n" + p.stderr[-2000:])
    return int(m.group(1).replace(",", ""))


def timed(cmd, env, cwd, limit=None):
    """(wall, user+sys seconds, peak RSS KiB, stdout) of one run."""
    pre = ["timeout", "-s", "INT", str(limit)] if limit else []
    p = run(["/usr/bin/time", "-f", "TIME %e %U %S %M", *pre, *cmd], env=env, cwd=cwd)
    m = re.search(r"TIME ([\d.]+) ([\d.]+) ([\d.]+) (\d+)", p.stderr)
    if not m:
        sys.exit("no timing for " + " ".join(cmd) + ":\n" + p.stderr[-2000:])
    return float(m.group(1)), float(m.group(2)) + float(m.group(3)), int(m.group(4)), p.stdout


def first_frame_ms(cmd, env, cwd, pattern):
    t0 = time.time()
    p = run(cmd, env=env, cwd=cwd)
    m = re.search(pattern, p.stdout)
    if not m:
        sys.exit("no first-frame line from " + " ".join(cmd) + ":\n" + p.stdout[-1500:] + p.stderr[-1500:])
    return (int(m.group(1)) / 1e6 - t0) * 1000.0


def drag_script(path, frames):
    with open(path, "w") as f:
        f.write(json.dumps({"frame": 30, "pointer": "down", "at": "piece:0"}) + "\n")
        for fr in range(31, frames + 1):
            x = -1.5 + 3.0 * ((fr * 7) % 60) / 60.0
            f.write(json.dumps({"frame": fr, "pointer": "move", "world": [x, 0.5 + 0.01 * (fr % 20)]}) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--floor", default=os.path.join(REPO, "..", "shared", "floor"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--quick", action="store_true", help="autoplay only the first levels (1500 frames)")
    ap.add_argument("--only", default="1,2,3,4,5", help="figures to measure, e.g. 1,4")
    a = ap.parse_args()
    snapfit = os.path.join(a.build, "app", "snapfit")
    if not os.path.exists(snapfit):
        sys.exit(f"no {snapfit}: build first")
    work = tempfile.mkdtemp(prefix="snapfit-probe-")
    floor = build_floor(a.floor, os.path.join(work, "floor"))
    fdir = os.path.dirname(floor)
    base = dict(os.environ, SDL_AUDIODRIVER="dummy")
    dummy_sw = dict(base, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
    xvfb, display = start_xvfb()
    x_sw = dict(base, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER="software")
    x_gl = dict(base, DISPLAY=display, SDL_VIDEODRIVER="x11")
    x_gl.pop("SDL_RENDER_DRIVER", None)

    def game(*args, prefs):
        return [snapfit, "--size", "1080x1920", "--prefs", os.path.join(work, prefs), "--seed", "1", *args]

    fig = {}
    only = {int(x) for x in a.only.split(",")}
    try:
        if 1 in only:
            # Instructions per frame: the difference of two runs that differ only in frames dragged.
            script = os.path.join(work, "drag.jsonl")
            drag_script(script, 150)
            # Both runs read their art from a cache of the probe's own, filled first: a cache
            # shared with other builds (the user's) may hold another file version, and a run
            # that rasterises what the other reads back differs by more than its frames.
            drag_art = os.path.join(work, "drag-art")
            run(game("--level", "1", "--script", script, "--frames", "120", "--art-cache", drag_art, prefs="p0"),
                env=dummy_sw, cwd=work)
            jobs = {
                "floor30": ([floor, "30", "software"], dummy_sw, fdir),
                "floor90": ([floor, "90", "software"], dummy_sw, fdir),
                "game60": (game("--level", "1", "--script", script, "--frames", "60", "--art-cache", drag_art, prefs="p1"),
                           dummy_sw, work),
                "game120": (game("--level", "1", "--script", script, "--frames", "120", "--art-cache", drag_art, prefs="p2"),
                            dummy_sw, work),
            }
            with ThreadPoolExecutor(4) as pool:
                got = {k: pool.submit(instructions, *v) for k, v in jobs.items()}
                ir = {k: f.result() for k, f in got.items()}
            fig[1] = ((ir["game120"] - ir["game60"]) / 60.0, (ir["floor90"] - ir["floor30"]) / 60.0)

        # 2. Idle CPU and 3. launch, alternating the two programs run by run.
        idle_g, idle_gl, idle_f, launch_g, launch_f = [], [], [], [], []
        for i in range(a.runs):
            if 2 in only:
                idle_f.append(timed([floor, "1", "default", "ondemand"], x_gl, fdir, limit=5)[1])
                idle_g.append(timed(game("--level", "1", prefs=f"i{i}"), x_gl, work, limit=5)[1])
                idle_gl.append(timed(game("--level", "1", "--drawer", "sdl", prefs=f"j{i}"), x_gl, work, limit=5)[1])
            if 3 in only:
                launch_f.append(first_frame_ms([floor, "1", "software"], x_sw, fdir, r"EPOCH_US=(\d+)"))
                launch_g.append(first_frame_ms(game("--level", "1", "--frames", "2", prefs=f"l{i}"), x_sw, work,
                                               r"first frame shown at epoch_us=(\d+)"))
        if 2 in only:
            fig[2] = (statistics.median(idle_g), statistics.median(idle_f))
            fig[6] = (statistics.median(idle_gl), fig[2][1])
        if 3 in only:
            fig[3] = (statistics.median(launch_g), statistics.median(launch_f))

        if only & {4, 5}:
            # Autoplay runs, each frame a 1/60 s step taken at once, and the floor's peak memory.
            # The runs share an art cache of the probe's own: the first starts with it empty (a
            # first start after install rasterises everything), the others read their art back.
            frames = "1500" if a.quick else "100000"
            art = os.path.join(work, "art")
            results, floor_frames = [], []
            gaps_lib = build_present_times(os.path.join(work, "floor"))
            for i in range(a.runs + 1):
                _, _, rss_g, out = timed(game("--level", "1", "--autoplay", "--frames", frames, "--fixed-dt", "0.0166667",
                                              "--art-cache", art, prefs=f"auto{i}"), dummy_sw, work)
                m = re.search(r"window: frame work median ([\d.]+) ms, longest ([\d.]+) ms", out)
                md = re.search(r"window: drawn frame work median ([\d.]+) ms, longest ([\d.]+) ms, 99.9% within ([\d.]+) ms", out)
                if not m or not md:
                    sys.exit("no frame times from the autoplay run:\n" + out[-2000:])
                results.append((float(m.group(2)), float(m.group(1)), float(md.group(2)), float(md.group(1)),
                                rss_g / 1024.0, float(md.group(3))))
                if i == 0:
                    continue  # the floor's spread is set beside the runs that make the figures
                # The floor's frames beside each run, as many as Snapfit draws in one.
                p = run([floor, "5000", "software"], env=dict(dummy_sw, LD_PRELOAD=gaps_lib), cwd=fdir)
                mf = re.search(r"present gaps: \d+, median ([\d.]+) ms, longest ([\d.]+) ms", p.stderr)
                if not mf:
                    sys.exit("no frame gaps from the floor:\n" + p.stderr[-2000:])
                floor_frames.append((float(mf.group(2)), float(mf.group(1))))
            _, _, rss_f, _ = timed([floor, "300", "software"], dummy_sw, fdir)
            # Most levels log "=== Win ===", a few their own "===WIN===".
            won = len(re.findall(r"=+\s*win\s*=+", out, re.IGNORECASE))
            warm = results[1:]
            med = lambda k: statistics.median(r[k] for r in warm)
            fig[4] = (med(0), med(1))
            fig[7] = (med(2), med(3))
            fig[9] = (med(5), med(3))
            fig[10] = (statistics.median(f[0] for f in floor_frames), statistics.median(f[1] for f in floor_frames))
            fig[5] = (med(4), rss_f / 1024.0)
            fig[8] = (results[0][4], rss_f / 1024.0)
            print(f"autoplay: {won} levels won; peak RSS from an empty art cache {results[0][4]:.0f} MiB, then "
                  + ", ".join(f"{r[4]:.0f}" for r in warm) + " MiB")
    finally:
        stop_xvfb(xvfb)
        shutil.rmtree(work, ignore_errors=True)

    rows = [
        ("instructions per frame, a piece dragged", 1, lambda v: f"{v / 1e6:.1f} M", 1.5),
        ("CPU over 5 s left alone (level 1)", 2, lambda v: f"{v:.2f} s", 2.0),
        ("  the same through SDL's GL renderer", 6, lambda v: f"{v:.2f} s", None),
        ("launch to first frame shown", 3, lambda v: f"{v:.0f} ms", 1.5),
        ("longest / median frame of autoplay", 4, lambda v: f"{v:.2f} ms", 3.0),
        ("  the same, of the frames drawn", 7, lambda v: f"{v:.2f} ms", 3.0),
        ("  of those, 99.9% within / median", 9, lambda v: f"{v:.2f} ms", None),
        ("  the floor's frames, the same work each", 10, lambda v: f"{v:.2f} ms", None),
        ("peak RSS over autoplay" + (" (--quick)" if a.quick else ""), 5, lambda v: f"{v:.0f} MiB", 2.0),
        ("  the same, from an empty art cache", 8, lambda v: f"{v:.0f} MiB", 2.0),
    ]
    print(f"{'figure':44} {'Snapfit':>12} {'floor':>12} {'ratio':>8} {'goal':>7}")
    for name, key, fmt, goal in rows:
        if key not in fig:
            continue
        g, f = fig[key]
        if key in (4, 7, 9, 10):
            ratio = g / f if f > 0 else float("inf")
            verdict = f" {'<= ' + str(goal) + 'x':>7} {'ok' if ratio <= goal else 'MISS'}" if goal else "  (for reference)"
            print(f"{name:44} {fmt(g) + ' / ' + fmt(f):>25} {ratio:>8.1f}x{verdict}")
            continue
        ratio = g / f if f > 0 else float("inf")
        if goal is None:  # for reference only
            print(f"{name:44} {fmt(g):>12} {fmt(f):>12} {ratio:>7.1f}x")
            continue
        print(f"{name:44} {fmt(g):>12} {fmt(f):>12} {ratio:>7.1f}x {'<= ' + str(goal) + 'x':>7}"
              f" {'ok' if ratio <= goal else 'MISS'}")


if __name__ == "__main__":
    main()
