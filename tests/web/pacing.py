"""Frames paced by what the browser can show: inputs answered within frames while the graphics are
deliberately slow, a reload that starts at once after it, and a level played in real time with no
long gap between frames and an analytics frame rate that is the rate the page showed."""
import json
import os
import re
import statistics
import time

import browser

HERE = os.path.dirname(os.path.abspath(__file__))
LOAD_TIMEOUT = 120
# Rounds of the probe's heavy shader per frame shown: about 40 ms of graphics here, on
# SwiftShader, on top of the game's own (tens of ms more on a busy machine).
GPU_LOAD = 100
# A backlog makes an input wait seconds; a paced page, frames.
PRESENTED_WITHIN = 1.0
DISPATCH_WITHIN = 1.0
# The brief gap between two frames a level may have (a long one is a visible stutter).
LEVEL_GAP = 0.2
# The device pixel ratio of the phone the level is played on (run_web_tests.py --level-ratio).
LEVEL_RATIO = 1


def probe_page(chromium, width, height, ratio=1, mobile=False, gpu_load=0, marks=()):
    """A new tab of `width` x `height` CSS pixels at device pixel ratio `ratio` with tests/web/probe.js
    loaded before each page it opens."""
    page = chromium.new_page(width, height, mobile=mobile)
    if ratio != 1:
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
    with open(os.path.join(HERE, "probe.js")) as f:
        source = f.read()
    prelude = f"window.__probeGpuLoad = {int(gpu_load)}; window.__probeMarks = {json.dumps(list(marks))};\n"
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": prelude + source})
    return page


def frames_run(page):
    return page.evaluate("typeof Module != 'undefined' && Module.framesRun || 0")


def wait_frames(page, count, what):
    page.wait_for(lambda: frames_run(page) >= count, LOAD_TIMEOUT, f"{count} frames of {what}")


def intervals(times):
    return [b - a for a, b in zip(times, times[1:])]


def first_frame_ms(page):
    _, m = page.wait_for_line(r"page: first frame (\d+) ms", LOAD_TIMEOUT, "the first frame")
    return int(m.group(1))


def slow_graphics(chromium_path, server, out, results):
    """The menu with graphics made deliberately slow: a backlog would make every input wait
    seconds for the page (the inputs themselves, the frame that shows them, the reload after)."""
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-pacing"), os.path.join(out, "chromium.log"))
    try:
        page = probe_page(chromium, 390, 844, gpu_load=GPU_LOAD)
        page.open(server.url + "index.html?seed=1")
        first_frame_ms(page)
        # Long enough for queued drawing to pile up seconds deep, were it queueing.
        time.sleep(4)
        waits = []
        for i in range(8):
            started = time.monotonic()
            # A key the game does not use: the menu stays as it is.
            page.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "q", "code": "KeyQ", "text": "q",
                                                 "windowsVirtualKeyCode": 81}, timeout=120)
            page.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "q", "code": "KeyQ",
                                                 "windowsVirtualKeyCode": 81}, timeout=120)
            waits.append(time.monotonic() - started)
            time.sleep(0.4)
        page.wait_for(lambda: page.evaluate("__probe.inputs.every(i => i.latency !== null)"), 60,
                      "a frame shown after every input")
        probe = page.evaluate("({ inputs: __probe.inputs.filter(i => i.type === 'keydown'),"
                              " frames: __probe.gameFrames, events: __probe.events })")
        keys, ends = probe["inputs"], probe["frames"]
        first = min(k["at"] for k in keys)
        frame = statistics.median(intervals([t for t in ends if t >= first - 1000]))
        # Shown in time: by the end of the game's second frame after the input (the first takes
        # it), the page has shown a frame after the one that took it. A page drawing frames it
        # cannot show runs its frames at their own pace, far ahead of what it shows.
        late = []
        for k in keys:
            # Frames ending after the page handled the input began after it (one thread).
            after = [t for t in ends if t >= k["handled"]]
            if len(after) >= 2 and k["latency"] > after[1] - k["at"] + 5:
                late.append(f"{k['latency']:.0f} ms where the game's second frame after it ended at {after[1] - k['at']:.0f} ms")
        latencies = [k["latency"] for k in keys]
        presented = [e[2] for e in probe["events"] if e[0] == "keydown" and e[1] >= first - 1]
        results["slow_frame_ms"] = round(frame, 1)
        results["slow_input_to_frame_ms"] = [round(v) for v in latencies]
        results["slow_input_presented_ms"] = presented
        results["slow_dispatch_ms"] = [round(w * 1000) for w in waits]
        problems = []
        if late:
            problems.append("an input waited longer than two of the game's frames for a frame shown after it: " +
                            "; ".join(late))
        if presented and max(presented) >= PRESENTED_WITHIN * 1000:
            problems.append(f"the browser presented the frame after an input up to {max(presented):.0f} ms later"
                            f" (Event Timing): drawing is queued up: {presented}")
        if max(waits) >= DISPATCH_WITHIN:
            problems.append(f"sending an input waited up to {max(waits):.1f} s for the page")
        if problems:
            raise AssertionError("with slow graphics (the game's frames %.0f ms apart):\n  " % frame + "\n  ".join(problems))

        # A reload after the slow frames starts as fast as a first visit: nothing is left queued.
        page.open(server.url + "index.html?seed=1")
        reload_ms = first_frame_ms(page)
        results["slow_reload_first_frame_ms"] = reload_ms
        if reload_ms > 3000:
            raise AssertionError(f"the reload after slow frames took {reload_ms} ms to its first frame")
        page.close()
    finally:
        chromium.close()


def tap(page, x, y):
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def play_level(chromium, server, ratio):
    """Level 1 played by taps on a phone at `ratio`, in real time, to its end; the game's frames
    during the level (page ms), the level's times and the analytics event that ended it."""
    page = probe_page(chromium, 390, 844, ratio=ratio, mobile=True, marks=[r'"event":"level_(start|finished)"'])
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    page.open(server.url + "index.html?seed=1&verbose")
    wait_frames(page, 30, "the menu")
    tap(page, 195, 420)
    page.wait_for_line(r"FADE TO 1", 30, "the menu fading")
    # The level's scene loads behind the fade; the first tap after it starts the level.
    deadline = time.monotonic() + 60
    while not page.evaluate("__probe.marks.some(m => /level_start/.test(m[1]))"):
        if time.monotonic() > deadline:
            raise AssertionError("level 1 did not start after taps on its scene:\n" + page.console_text())
        tap(page, 195, 600)
        page.browser.pump(0.5)
    started = time.monotonic()
    # The swarm rolls by itself; at the finish a tap shoots the giant ball (taps before it steer
    # by nothing, having no drag).
    while not page.evaluate("__probe.marks.some(m => /level_finished/.test(m[1]))"):
        if time.monotonic() - started > 240:
            raise AssertionError("level 1 did not end within 240 s:\n" + page.console_text())
        if time.monotonic() - started > 12:
            tap(page, 195, 700)
        page.browser.pump(0.5)
    marks = page.evaluate("__probe.marks")
    start = next(t for t, text in marks if "level_start" in text)
    end, finished = next((t, text) for t, text in marks if "level_finished" in text)
    frames = [t for t in page.evaluate("__probe.gameFrames") if start <= t <= end]
    buffer = page.evaluate("[canvas.width, canvas.height]")
    page.close()
    event = json.loads(finished[finished.index("{"):])
    return frames, (start, end), event, buffer


def level_frames(chromium_path, server, out, results):
    """Level 1 on a phone in real time: no gap between frames that a player sees as a stutter,
    and the analytics frame rate is the rate of the frames the page showed."""
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-level"), os.path.join(out, "chromium.log"))
    try:
        frames, (start, end), event, buffer = play_level(chromium, server, LEVEL_RATIO)
    finally:
        chromium.close()
    gaps = intervals(frames)
    shown = (len(frames) - 1) / ((frames[-1] - frames[0]) / 1000)
    reported = event["parameters"]["fps_avg"]
    results["level_seconds"] = round((end - start) / 1000, 1)
    results["level_buffer"] = buffer
    results["level_largest_gap_ms"] = round(max(gaps))
    results["level_median_gap_ms"] = round(statistics.median(gaps), 1)
    results["level_fps_shown"] = round(shown, 1)
    results["level_fps_avg_reported"] = reported
    problems = []
    if max(gaps) >= LEVEL_GAP * 1000:
        worst = sorted(gaps)[-5:]
        problems.append(f"frames {max(gaps):.0f} ms apart during the level (the five longest gaps: "
                        f"{[round(g) for g in worst]} ms; median {statistics.median(gaps):.0f} ms)")
    # The analytics series samples the rate once a second (menus included): near, not equal.
    if abs(reported - shown) > 0.2 * shown + 1:
        problems.append(f"the level's analytics says {reported} frames a second; the page showed {shown:.1f}")
    if problems:
        raise AssertionError("level 1 in real time:\n  " + "\n  ".join(problems))
