#!/usr/bin/env python3
"""The browser build in a real headless Chromium: builds it (scripts/build-web), serves build/web on
127.0.0.1 and drives the pages through the DevTools protocol.

  pictures: the menu on a desktop-shaped window (the game letterboxed) and level 1 in play on a
            phone-shaped one (the game filling it), driven by an input script named in the query,
            each checked as a picture; the time from opening the page to the first frame.
  progress: level 1 won by the bot (?headless&autoplay=1); the browser closed and started again on
            the same profile; the stored keys are the desktop game's after the same run, and the
            bot, again from the menu, is offered level 2.
  download, render-size, output (delivery.py): a first visit's bytes (compressed, 3 MB at most)
            and a loading bar that counts every file; the drawing buffer of a 390 x 844 phone at
            3x, turned and at 2x; ?validate, ?prefs-dump and ?headless shown on the page, the log
            lines at their console levels.
  taps (taps.py): a touch tap and a mouse click pressed and released in one frame leave the menu.
  slow-graphics, level-frames (pacing.py): with graphics made slow, inputs are shown within two
            of the game's frames and a reload starts at once; level 1 played in real time on a
            phone, with no gap of 0.2 s between frames and the analytics frame rate the page's.

Exit 0 when all passes, 1 on a failure, 77 (one line) when the web toolchain or Chromium cannot be
had on this machine.
"""
import argparse
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import checks  # noqa: E402
import delivery  # noqa: E402
import layouts  # noqa: E402
import pacing  # noqa: E402
import picture  # noqa: E402
import taps  # noqa: E402

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "inputs")
# Real seconds a page may take to load and show its first frame (swiftshader, a loaded CI machine).
LOAD_TIMEOUT = 120
# Real seconds for the bot's level (about 30 s of game time; a few seconds natively).
AUTOPLAY_TIMEOUT = 300
# Real seconds the build may go without a progress line.
HEARTBEAT = 60


class Skip(Exception):
    pass


def tail(text, lines=30):
    return "\n".join(text.strip().split("\n")[-lines:])


def say(text):
    """A line of progress, printed at once and also appended to the file SWARMBOWL_PROGRESS names
    (./test shows that file while ctest runs, which shows a test's own output only at its end)."""
    line = f"web_browser: {text}"
    print(line, flush=True)
    path = os.environ.get("SWARMBOWL_PROGRESS")
    if path:
        with open(path, "a") as f:
            f.write(line + "\n")


def minutes(seconds):
    return f"{int(seconds // 60)}:{int(seconds % 60):02d}"


def build(source, log_path):
    """Runs scripts/build-web, passing on its own lines and, every HEARTBEAT seconds without one,
    how far the build is; Skip when the toolchain is not to be had here."""
    script = os.path.join(source, "scripts", "build-web")
    if not os.path.exists(script):
        raise Skip("scripts/build-web is missing")
    started = time.monotonic()
    say(f"building the browser game (scripts/build-web, JOBS={os.environ.get('JOBS', 'its default')}); log: {log_path}")
    proc = subprocess.Popen([script], cwd=source, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    lines = queue.Queue()

    def read():
        for line in proc.stdout:
            lines.put(line)
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    output = []
    step = None  # the last "[k/n]" of a build step seen
    said = started
    with open(log_path, "w") as log:
        while True:
            try:
                line = lines.get(timeout=5)
            except queue.Empty:
                line = ""
            if line is None:
                break
            now = time.monotonic()
            if line:
                log.write(line)
                log.flush()
                output.append(line)
                text = line.rstrip()
                if text.startswith("build-web:"):
                    say(f"{minutes(now - started)} {text}")
                    said = now
                    continue
                m = re.match(r"^\[(\d+/\d+)\]", text)
                if m:
                    step = m.group(1)
            if now - said >= HEARTBEAT:
                say(f"{minutes(now - started)} still building" + (f", step {step}" if step else ""))
                said = now
    rc = proc.wait()
    output = "".join(output)
    last = output.strip().split("\n")[-1] if output.strip() else "no output"
    if rc == SKIP or (rc != 0 and not shutil.which("emcc")):
        raise Skip(f"scripts/build-web: {last}")
    if rc != 0:
        raise AssertionError(f"scripts/build-web failed with exit code {rc}:\n{tail(output)}")
    say(f"{minutes(time.monotonic() - started)} browser game built")
    return time.monotonic() - started


def find_browser(source):
    found = browser.find_chromium()
    if found:
        return found
    rc = subprocess.call([os.path.join(source, "scripts", "install-deps"), "--web"], stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found = browser.find_chromium()
    if not found:
        raise Skip(f"chromium cannot be installed (scripts/install-deps --web: exit code {rc})")
    return found


def run_until_exit(page, timeout):
    """Lets the game run in virtual time, 1/60 s a frame, until it says it has ended; its code."""
    deadline = time.monotonic() + timeout
    ended = re.compile(r"^swarmbowl exit (-?\d+)")
    while True:
        for _, _, text in page.console:
            m = ended.match(text)
            if m:
                return int(m.group(1))
        if time.monotonic() > deadline:
            raise AssertionError(f"the game drew {page.evaluate('Module.framesRun')} frames in {timeout} s and did not end;"
                                 f" the console said:\n{page.console_text()}")
        page.advance(250, timeout)


def check_shots(page, name, problems_of, out):
    """The game's own screenshot (--screenshot, read from the page's memory) and the page as the
    browser shows it, each checked as a picture."""
    own = browser.game_file(page, f"/tmp/{name}.png")
    with open(os.path.join(out, f"web-{name}.png"), "wb") as f:
        f.write(own)
    shown = browser.canvas_picture(page, os.path.join(out, f"web-{name}-page.png"))
    for what, pic in ((f"web-{name}.png, the game's screenshot", picture.read_png(own)),
                      (f"web-{name}-page.png, the page", shown)):
        problems = problems_of(pic)
        if problems:
            raise AssertionError(f"{what} does not look right:\n  " + "\n  ".join(problems))
    return picture.read_png(own)


def open_game(page, url):
    """Opens the game at `url` in real time (the saved progress is read from IndexedDB, which
    virtual time would hold up) and stops the page's clock at its first frame. The seconds from
    opening to the first frame, and the page's own count of milliseconds."""
    page.open(url)
    (received, _, text), match = page.wait_for_line(r"page: first frame (\d+) ms", LOAD_TIMEOUT, "first frame")
    page.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
    return received, int(match.group(1))


def assert_fills(what, rect, width, height, shape):
    x, y, w, h = rect
    if abs(w / h - shape) > 0.01:
        raise AssertionError(f"{what}: the canvas is {w:.0f}x{h:.0f}, not of the game's shape {shape:.3f}")
    fills_width, fills_height = abs(w - width) < 1.5, abs(h - height) < 1.5
    if not (fills_width or fills_height) or abs(x + w / 2 - width / 2) > 1 or abs(y + h / 2 - height / 2) > 1:
        raise AssertionError(f"{what}: the canvas {w:.0f}x{h:.0f} at {x:.0f},{y:.0f} neither fills nor is centred in {width}x{height}")
    return fills_width and fills_height


def query(chromium, server):
    """The query as the command line: the game's options pass, others are left out, and an input
    script's name is refused outside the page's folder, or said missing by the game itself."""
    page = chromium.new_page(1280, 800)
    page.open(server.url + "index.html?seed=-4&utm_source=newsletter&headless&frames=2")
    page.wait_for(lambda: page.evaluate("typeof calledRun != 'undefined' && calledRun"), LOAD_TIMEOUT, "the game's start")
    arguments = page.evaluate("Module.arguments")
    if arguments != ["--seed=-4", "--headless", "--frames", "2"]:
        raise AssertionError(f"?seed=-4&utm_source=newsletter&headless&frames=2 gave the command line {arguments}")
    page.wait_for_line(r"--seed: expected a whole number", 30, "the game refusing --seed=-4")
    page.wait_for_line(r'query.s "utm_source" is not an option', 1, "the warning about utm_source")
    page.close()

    page = chromium.new_page(1280, 800)
    page.open(server.url + "index.html?input=../CMakeCache.txt&frames=2")
    page.wait_for_line(r"page: The input script must be a file name relative", LOAD_TIMEOUT, "the refused input name")
    page.wait_for(lambda: page.evaluate("typeof calledRun != 'undefined' && calledRun"), LOAD_TIMEOUT, "the runtime")
    if page.evaluate("Module.arguments").count("--input") or page.evaluate("Module.framesRun"):
        raise AssertionError("the game started with an input script from outside the page's folder:\n" + page.console_text())
    page.close()

    # On a slow line the loading bar shows the data coming in.
    page = chromium.new_page(1280, 800)
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 20, "downloadThroughput": 4 << 20,
                                                   "uploadThroughput": 1 << 20})
    page.open(server.url + "index.html?input=no-such.input&frames=2")
    bar = []

    def loading_shown():
        # Right after the navigation the old blank page may still be there.
        status, width = page.evaluate("(() => { const s = document.getElementById('status'), f = document.getElementById('fill');"
                                      " return s && f ? [s.textContent, f.style.width] : ['', '']; })()")
        if re.match(r"Loading… \d+\.\d of \d+\.\d MB$", status) and width not in ("", "0%"):
            bar.append((status, width))
        return bar
    page.wait_for(loading_shown, LOAD_TIMEOUT, "the loading bar")
    page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.wait_for_line(r"--input: expected an input script file that exists", LOAD_TIMEOUT, "the game refusing a missing script")
    status = page.evaluate("document.getElementById('status').textContent")
    if status != "--input: expected an input script file that exists, got '/input/no-such.input'":
        raise AssertionError(f"the page does not show the game's refusal but \"{status}\"")
    page.close()


def pictures(chromium_path, server, out, results):
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-pictures"), os.path.join(out, "chromium.log"))
    try:
        query(chromium, server)
        # A desktop window: the game keeps its 9:16 and the page puts bars at its sides.
        page = chromium.new_page(1280, 800)
        seconds, page_ms = open_game(page, server.url + "index.html?seed=1&frames=45&screenshot=/tmp/menu.png")
        results["first_frame_seconds"] = round(seconds, 2)
        results["first_frame_page_ms"] = page_ms
        if assert_fills("desktop window", browser.canvas_rect(page), 1280, 800, 720 / 1280):
            raise AssertionError("on a desktop window the canvas should letterbox, yet it fills the window")
        if run_until_exit(page, 120) != 0:
            raise AssertionError("the menu's run did not end with exit code 0:\n" + page.console_text())
        results["menu_seconds"] = round(time.monotonic() - page.opened, 1)
        menu = check_shots(page, "menu", checks.menu_problems, out)
        if (menu.width, menu.height) != (720, 1280):
            raise AssertionError(f"the game drew the menu at {menu.width}x{menu.height}, not at its 720x1280")
        # The window made narrow and tall: the picture keeps its shape, bars above and below.
        page.call("Emulation.setVirtualTimePolicy", {"policy": "advance"})
        page.call("Emulation.setDeviceMetricsOverride", {"width": 600, "height": 1400, "deviceScaleFactor": 1, "mobile": False})
        page.wait_for(lambda: abs(browser.canvas_rect(page)[2] - 600) < 1.5, 30, "the canvas fitted to the resized window")
        assert_fills("resized window", browser.canvas_rect(page), 600, 1400, 720 / 1280)
        page.close()

        # A phone held upright: the game takes the phone's shape and fills it; the script taps
        # the menu, starts level 1 and steers.
        page = chromium.new_page(390, 844, mobile=True)
        open_game(page, server.url + "index.html?seed=3&input=inputs/level1-play.input&frames=240&screenshot=/tmp/play.png")
        if not assert_fills("phone window", browser.canvas_rect(page), 390, 844, 591 / 1280):
            raise AssertionError("on a phone the canvas should fill the window")
        if run_until_exit(page, 300) != 0:
            raise AssertionError("the level's run did not end with exit code 0:\n" + page.console_text())
        results["play_seconds"] = round(time.monotonic() - page.opened, 1)
        check_shots(page, "play", checks.play_problems, out)
        page.close()
    finally:
        chromium.close()


def console_lines(page):
    return [text for _, kind, text in page.console if kind in ("log", "info", "warning")]


def headless_run(chromium, server, query, what):
    """Opens ?headless&<query> in real time and waits for the game to end with exit code 0 and for
    every save to reach the browser's storage; the page's console lines."""
    page = chromium.new_page(720, 1280)
    page.open(server.url + "index.html?headless&" + query)
    _, m = page.wait_for_line(r"^swarmbowl exit (-?\d+)", AUTOPLAY_TIMEOUT, what)
    if m.group(1) != "0":
        raise AssertionError(f"{what}: the game ended with exit code {m.group(1)}:\n{page.console_text()}")
    page.wait_for(lambda: page.evaluate("Module.browserStorage.settled()"), 30, "the saves in the browser's storage")
    lines = console_lines(page)
    page.close()
    return lines


def desktop_keys(desktop, out):
    """The preferences the desktop game stores after the same bot run."""
    prefs = os.path.join(out, "desktop-prefs.sqlite3")
    for f in (prefs, prefs + "-wal", prefs + "-shm"):
        if os.path.exists(f):
            os.remove(f)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    common = ["--prefs", prefs, "--analytics", os.path.join(out, "desktop-analytics.jsonl")]
    subprocess.run([desktop, "--headless", "--autoplay", "1", "--seed", "1"] + common, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=AUTOPLAY_TIMEOUT)
    dump = subprocess.run([desktop, "--prefs-dump", "--prefs", prefs], env=env, check=True, capture_output=True, text=True)
    return [line for line in dump.stdout.split("\n") if line]


def progress(chromium_path, server, out, desktop, results):
    profile = os.path.join(out, "profile-progress")
    shutil.rmtree(profile, ignore_errors=True)
    log = os.path.join(out, "chromium.log")
    chromium = browser.Chromium(chromium_path, profile, log)
    try:
        started = time.monotonic()
        lines = headless_run(chromium, server, "autoplay=1&seed=1", "the bot's level")
        results["autoplay_level1_seconds"] = round(time.monotonic() - started, 1)
        won = [line for line in lines if re.match(r"^\s*0\s+#1\s+\S+\s+won\b", line)]
        if not won:
            raise AssertionError("the bot did not win level 1 in the browser:\n  " + "\n  ".join(lines[-20:]))
    finally:
        chromium.close()

    # A new browser on the same profile: what the page finds is what IndexedDB kept on disk.
    chromium = browser.Chromium(chromium_path, profile, log)
    try:
        expected = desktop_keys(desktop, out) if desktop else ["Release_MaxFinishedLevel\tint\t0"]
        lines = headless_run(chromium, server, "prefs-dump", "the stored keys")
        stored = [line for line in lines if "\t" in line]
        if (stored != expected) if desktop else (expected[0] not in stored):
            raise AssertionError("the browser stored other keys than the desktop game:\n  browser: " +
                                 "\n           ".join(stored) + "\n  expected: " + "\n            ".join(expected))
        lines = headless_run(chromium, server, "autoplay=1&seed=1", "the bot's level")
        offered = [line for line in lines if re.match(r"^\s*\d+\s+#\d+\s", line)]
        if not offered or not re.match(r"^\s*1\s+#2\s", offered[0]):
            raise AssertionError("after the reload the game did not offer level 2:\n  " + "\n  ".join(lines[-20:]))
    finally:
        chromium.close()


def scenarios(chromium_path, server, out, desktop, results, web=None):
    """Each scenario's name and its run, in the order they run (--only picks one)."""
    return [
        ("pictures", lambda: pictures(chromium_path, server, out, results)),
        ("progress", lambda: progress(chromium_path, server, out, desktop, results)),
        ("download", lambda: delivery.download(chromium_path, server, out, results)),
        ("render-size", lambda: delivery.render_size(chromium_path, server, out, results)),
        ("output", lambda: delivery.text_output(chromium_path, server, out, results)),
        ("taps", lambda: taps.quick_taps(chromium_path, server, out, results)),
        ("slow-graphics", lambda: pacing.slow_graphics(chromium_path, server, out, results)),
        ("level-frames", lambda: pacing.level_frames(chromium_path, server, out, results)),
        ("layouts", lambda: layouts.check(chromium_path, web, out, results)),
    ]


SCENARIOS = [name for name, _ in scenarios(None, None, None, None, None)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True, help="the repository")
    parser.add_argument("--out", required=True, help="folder for screenshots, logs and browser profiles")
    parser.add_argument("--web-dir", help="the built game (default: SOURCE/build/web)")
    parser.add_argument("--no-build", action="store_true", help="use the built game as it is")
    parser.add_argument("--desktop", help="the desktop game, whose stored keys the browser's must equal")
    parser.add_argument("--only", choices=SCENARIOS, help="run one scenario")
    parser.add_argument("--level-ratio", type=float, default=pacing.LEVEL_RATIO,
                        help="the device pixel ratio of the phone level-frames plays on (default 1)")
    args = parser.parse_args()
    pacing.LEVEL_RATIO = args.level_ratio
    source = os.path.abspath(args.source)
    web = os.path.abspath(args.web_dir or os.path.join(source, "build", "web"))
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    results = {}
    try:
        if not args.no_build:
            results["build_seconds"] = round(build(source, os.path.join(out, "build-web.log")), 1)
        chromium_path = find_browser(source)
    except Skip as skip:
        print(f"web toolchain unavailable: {skip}")
        return SKIP
    wasm = os.path.join(web, "index.wasm")
    if not os.path.exists(os.path.join(web, "index.html")) or not os.path.exists(wasm):
        print(f"FAIL: no index.html and index.wasm in {web}")
        return 1
    results["wasm_bytes"] = os.path.getsize(wasm)
    server = browser.Server(web, INPUTS)
    failed = []
    try:
        for name, scenario in scenarios(chromium_path, server, out, args.desktop, results, web):
            if args.only and args.only != name:
                continue
            started = time.monotonic()
            say(f"{name}: in the browser")
            try:
                scenario()
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)")
            except Exception as e:  # one scenario's failure must not hide the other's result
                failed.append(name)
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {e}")
                if not isinstance(e, AssertionError):
                    traceback.print_exc()
    finally:
        server.close()
    print("web: " + ", ".join(f"{k} {v}" for k, v in results.items()))
    with open(os.path.join(out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
