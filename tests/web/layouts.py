#!/usr/bin/env python3
"""The end screen's title on windows of three shapes in the browser: a narrow phone (360 x 780),
the shape the page gives a phone of 390 x 844 (591 x 1280) and a landscape window (1280 x 720).
Level 1 is played from the menu by an input script (taps only: the swarm left to roll straight
wins the first level), the picture is taken on the end screen, and its "LEVEL WON!" is found by
its ink: there, in the middle, and clear of the window's edges by a margin, both in the game's own
screenshot and in the page as the browser shows it. The pictures stay in the output folder as
web-layout-end-WxH.png and web-layout-end-WxH-page.png.

run_web_tests.py calls check(); alone, with a built game:
  python3 tests/web/layouts.py --web-dir build/web --out /tmp/web-layouts
"""
import argparse
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import picture  # noqa: E402

SIZES = [(360, 780), (591, 1280), (1280, 720)]
# The taps land where no button is on any of the three windows. At 30 frames a second the browser
# draws half the frames of 60 (the layout does not depend on the rate); the level ends at about
# frame 890 of this script, and the end screen is then up for about 3.5 s of the game's time.
SCRIPT = """# Level 1 from the menu to its end screen, by taps alone.
10 press 100 400
11 release
12 wait state GAME__WAITING
20 press 100 400
21 release
22 wait state GAME__FINISHING
100 press 100 400
101 release
"""
FPS = 30
FRAMES = 1000
LOAD_TIMEOUT = 120
RUN_TIMEOUT = 300


def gold(p):
    """The title's yellow at full strength (the dimmed play screen behind it has none)."""
    r, g, b = p
    return r > 215 and 150 < g < 225 and b < 120


def margin_of(width, height):
    """The least room the title keeps from the window's edges, in pixels (as the desktop tests)."""
    return max(4, round(0.015 * min(width, height)))


def title_problems(pic):
    """What is wrong with the title in a picture of the end screen (empty when it fits): its ink is
    looked for over the upper part of the window, where the title stands, and nothing else there
    is of its yellow."""
    w, h = pic.width, pic.height
    band = int(h * 0.45)
    x0, y0, x1, y1, count = w, band, -1, -1, 0
    for y in range(band):
        for x in range(w):
            if gold(pic.at(x, y)):
                count += 1
                x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
    if count < 0.002 * w * band:
        return [f"no title: {count} pixels of its yellow over the top {band} rows"]
    m = margin_of(w, h)
    problems = []
    if x0 < m or x1 > w - 1 - m or y0 < m:
        problems.append(f"the title's ink spans x {x0}..{x1}, y {y0}..{y1}: within {m} px of the edge of a {w} x {h} window")
    if abs((x0 + x1) / 2 - w / 2) > 0.03 * w:
        problems.append(f"the title's ink spans x {x0}..{x1}, not about the middle of {w} (cut off at one side?)")
    return problems


def end_screen(chromium_path, server, out, width, height):
    """Plays to the end screen on a window of width x height in a browser of its own (a fresh store,
    so that every window plays level 1) and checks both pictures of it."""
    name = f"layout-end-{width}x{height}"
    profile = os.path.join(out, f"profile-{name}")
    shutil.rmtree(profile, ignore_errors=True)
    chromium = browser.Chromium(chromium_path, profile, os.path.join(out, "chromium.log"))
    try:
        page = chromium.new_page(width, height, mobile=height > width)
        page.open(server.url + f"index.html?size={width}x{height}&seed=1&fps={FPS}&verbose&input=inputs/layout-end.input"
                               f"&frames={FRAMES}&screenshot=/tmp/{name}.png")
        page.wait_for_line(r"page: first frame", LOAD_TIMEOUT, "the first frame")
        # The rest in virtual time, as fast as the page can draw.
        page.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        ended = re.compile(r"^swarmbowl exit (-?\d+)")
        deadline = time.monotonic() + RUN_TIMEOUT
        code = None
        while code is None:
            code = next((int(m.group(1)) for m in (ended.match(t) for _, _, t in page.console) if m), None)
            if code is None and time.monotonic() > deadline:
                raise AssertionError(f"{name}: the game did not end within {RUN_TIMEOUT} s:\n{page.console_text()}")
            if code is None:
                page.advance(250, RUN_TIMEOUT)
        if code != 0:
            raise AssertionError(f"{name}: the game ended with exit code {code}:\n{page.console_text()}")
        if not any("level_finished" in t for _, _, t in page.console):
            raise AssertionError(f"{name}: level 1 did not end within {FRAMES} frames:\n{page.console_text()}")
        own = browser.game_file(page, f"/tmp/{name}.png")
        with open(os.path.join(out, f"web-{name}.png"), "wb") as f:
            f.write(own)
        shown = browser.canvas_picture(page, os.path.join(out, f"web-{name}-page.png"))
        for what, pic in ((f"web-{name}.png, the game's screenshot", picture.read_png(own)),
                          (f"web-{name}-page.png, the page", shown)):
            if (pic.width, pic.height) != (width, height):
                raise AssertionError(f"{what} is {pic.width}x{pic.height}, not {width}x{height}")
            problems = title_problems(pic)
            if problems:
                raise AssertionError(f"{what}: the end screen's title does not fit:\n  " + "\n  ".join(problems))
        page.close()
    finally:
        chromium.close()


def check(chromium_path, web, out, results):
    """The end screen's title at every size of SIZES; results gets the seconds it took."""
    inputs = os.path.join(out, "layout-inputs")
    os.makedirs(inputs, exist_ok=True)
    with open(os.path.join(inputs, "layout-end.input"), "w") as f:
        f.write(SCRIPT)
    server = browser.Server(web, inputs)
    started = time.monotonic()
    try:
        for width, height in SIZES:
            end_screen(chromium_path, server, out, width, height)
    finally:
        server.close()
    results["layouts_seconds"] = round(time.monotonic() - started, 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--web-dir", required=True, help="the built game (build/web)")
    parser.add_argument("--out", required=True, help="folder for the pictures, logs and browser profiles")
    args = parser.parse_args()
    found = browser.find_chromium()
    if not found:
        print("no chromium here")
        return 77
    os.makedirs(args.out, exist_ok=True)
    results = {}
    check(found, os.path.abspath(args.web_dir), os.path.abspath(args.out), results)
    print(f"ok   layouts ({results['layouts_seconds']} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
