"""The page as a player gets it: the bytes of a first visit, a loading bar that counts every file,
a drawing buffer of the size shown (within its budget) on a phone at 3x and after it turns, and the
output of the runs that draw nothing shown on the page, each log line at its own console level."""
import math
import os
import re
import shutil
import time

import browser
import checks
import picture

LOAD_TIMEOUT = 120
# What a first visit may transfer, compressed (the game is 10 MB as built).
FIRST_VISIT_BYTES = 3_000_000
# The engine's DRAWING_BUFFER_BUDGET (engine/render/DrawingBuffer.h).
BUDGET = 1.5e6
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# The game's files the loading bar counts, uncompressed.
GAME_FILES = ("index.js", "index.wasm", "index.data")


def expected_buffer(width, height, ratio):
    """The drawing buffer the engine picks for a box of width x height CSS pixels at `ratio`
    (engine::DrawingBufferSize)."""
    w, h = width * ratio, height * ratio
    if w * h > BUDGET:
        scale = math.sqrt(BUDGET / (w * h))
        return [max(1, math.floor(w * scale)), max(1, math.floor(h * scale))]
    return [max(1, round(w)), max(1, round(h))]


def started(page, what):
    page.wait_for(lambda: page.evaluate("typeof Module != 'undefined' && Module.framesRun || 0") >= 3, LOAD_TIMEOUT, what)


def download(chromium_path, server, out, results):
    """A first visit: every file compressed, 3 MB at most in all, and the loading bar counting the
    module as well as the data."""
    profile = os.path.join(out, "profile-download")
    shutil.rmtree(profile, ignore_errors=True)
    chromium = browser.Chromium(chromium_path, profile, os.path.join(out, "chromium.log"))
    try:
        page = chromium.new_page(1280, 800)
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", {"cacheDisabled": True})
        # A line slow enough to watch the bar fill.
        page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 20, "downloadThroughput": 1.5e6,
                                                       "uploadThroughput": 1e6})
        page.open(server.url + "index.html?seed=1")
        bars = []
        deadline = time.monotonic() + LOAD_TIMEOUT
        while not page.evaluate("typeof Module != 'undefined' && Module.framesRun || 0"):
            if time.monotonic() > deadline:
                raise AssertionError("the game did not start:\n" + page.console_text())
            status = page.evaluate("(() => { const s = document.getElementById('status'); return s ? s.textContent : ''; })()")
            m = re.match(r"Loading… (\d+\.\d) of (\d+\.\d) MB$", status or "")
            if m:
                bars.append((float(m.group(1)), float(m.group(2))))
            time.sleep(0.03)
        page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
        page._collect()
        responses = {e["params"]["requestId"]: e["params"]["response"] for e in page.network
                     if e["method"] == "Network.responseReceived"}
        sent = {e["params"]["requestId"]: e["params"]["encodedDataLength"] for e in page.network
                if e["method"] == "Network.loadingFinished"}
        files = {}
        for rid, length in sent.items():
            response = responses.get(rid, {})
            name = response.get("url", rid).split("?")[0].rsplit("/", 1)[-1]
            headers = {k.lower(): v for k, v in response.get("headers", {}).items()}
            files[name] = (length, headers.get("content-encoding", "none"))
        transferred = sum(sent.values())
        font_bytes = page.evaluate(f"FS.stat('{FONT}').size")
        page.close()
    finally:
        chromium.close()
    results["first_visit_bytes"] = transferred
    results["first_visit_files"] = {k: f"{v[0]} {v[1]}" for k, v in sorted(files.items())}
    results["font_bytes"] = font_bytes
    problems = []
    if transferred > FIRST_VISIT_BYTES:
        problems.append(f"a first visit transferred {transferred} bytes, more than {FIRST_VISIT_BYTES}: {files}")
    for name in GAME_FILES:
        if files.get(name, (0, "none"))[1] not in ("gzip", "br"):
            problems.append(f"{name} came {files.get(name, 'not at all')}, not compressed")
    if font_bytes > 100_000:
        problems.append(f"the packed font is {font_bytes} bytes: not cut to the game's glyphs")
    sizes = {name: os.path.getsize(os.path.join(server.root, name)) for name in GAME_FILES}
    total = round(sum(sizes.values()) / 1048576, 1)
    counted_alone = (sizes["index.js"] + sizes["index.data"]) / 1048576
    if not bars:
        problems.append("the loading bar never said how far the download was")
    elif abs(bars[-1][1] - total) > 0.1 or max(b[0] for b in bars) <= counted_alone:
        problems.append(f"the loading bar counts {bars[-1][1]} MB and reached {max(b[0] for b in bars)} MB; the game's "
                        f"files are {total} MB, the module {sizes['index.wasm'] / 1048576:.1f} MB of them")
    if problems:
        raise AssertionError("the download:\n  " + "\n  ".join(problems))


def canvas_state(page):
    return page.evaluate("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                         " return { buffer: [c.width, c.height], shown: [r.width, r.height], ratio: devicePixelRatio }; })()")


def wait_buffer(page, width, height, ratio, what):
    """Waits until the drawing buffer is the one the engine picks for the box shown; the state."""
    found = []

    def right():
        state = canvas_state(page)
        found[:] = [state]
        return state["buffer"] == expected_buffer(*state["shown"], state["ratio"]) and state["ratio"] == ratio \
            and (abs(state["shown"][0] - width) < 1.5 or abs(state["shown"][1] - height) < 1.5)
    try:
        page.wait_for(right, 30, what)
    except AssertionError:
        state = found[0] if found else canvas_state(page)
        raise AssertionError(f"{what}: the drawing buffer is {state['buffer']} for a box of {state['shown']} CSS pixels "
                             f"at {state['ratio']}x; expected {expected_buffer(*state['shown'], state['ratio'])}")
    return found[0]


def render_size(chromium_path, server, out, results):
    """A 390 x 844 phone at 3x draws the box it shows in device pixels within the budget, not the
    game's size times three; turned on its side, or at another ratio, the buffer follows."""
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-size"), os.path.join(out, "chromium.log"))
    try:
        page = chromium.new_page(390, 844, mobile=True)
        page.call("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        page.open(server.url + "index.html?seed=1")
        started(page, "the menu at 3x")
        state = wait_buffer(page, 390, 844, 3, "a 390 x 844 phone at 3x")
        w, h = state["buffer"]
        shown = state["shown"][0] * 3 * state["shown"][1] * 3
        results["phone_3x_buffer"] = state["buffer"]
        results["phone_3x_shown_device_pixels"] = [round(state["shown"][0] * 3), round(state["shown"][1] * 3)]
        results["phone_3x_buffer_share_of_shown"] = round(w * h / shown, 2)
        if w * h > BUDGET:
            raise AssertionError(f"the drawing buffer {w}x{h} is over the budget of {BUDGET:.0f} pixels")
        # The game lays itself out for the buffer it got: the menu as it should look.
        time.sleep(1)
        shot = picture.read_png(page.screenshot(os.path.join(out, "web-menu-3x-page.png"), scale=1))
        # The screenshot is in device pixels.
        x, y, cw, ch = (round(v * shot.width / 390) for v in browser.canvas_rect(page))
        problems = checks.menu_problems(shot.crop(max(x, 0), max(y, 0), min(x + cw, shot.width), min(y + ch, shot.height)),
                                        tall=True)
        if problems:
            raise AssertionError("the menu drawn at 3x does not look right (web-menu-3x-page.png):\n  " + "\n  ".join(problems))

        # Turned on its side: the game keeps its shape, between bars, in a smaller box.
        page.call("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
                                                         "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        results["phone_3x_turned_buffer"] = wait_buffer(page, 844, 390, 3, "the phone turned on its side")["buffer"]
        # Back upright at another pixel ratio (a page zoomed, another screen).
        page.call("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True,
                                                         "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
        results["phone_2x_buffer"] = wait_buffer(page, 390, 844, 2, "the phone upright again at 2x")["buffer"]
        page.close()
    finally:
        chromium.close()


def output_panel(page):
    return page.evaluate("(() => { const o = document.getElementById('output');"
                         " return o && !o.hidden && getComputedStyle(o).display !== 'none' ? o.textContent : null; })()")


def text_run(chromium, server, query, out, name):
    """Opens ?query (a run that draws nothing) and waits for its exit; the page's text panel and console."""
    page = chromium.new_page(720, 1280)
    page.open(server.url + "index.html?" + query)
    page.wait_for_line(r"^swarmbowl exit (-?\d+)", LOAD_TIMEOUT, f"the end of ?{query}")
    page.wait_for(lambda: output_panel(page) and "(exit code" in output_panel(page), 30, f"?{query}'s output on the page")
    text = output_panel(page)
    # Seen, not only in the document: most of the page is the panel's colour, not black.
    shot = picture.read_png(page.screenshot(os.path.join(out, f"web-{name}-page.png"), scale=0.25))
    panel = sum(1 for yy in range(0, shot.height, 4) for xx in range(0, shot.width, 4)
                if abs(shot.at(xx, yy)[2] - 0x33) < 12 and shot.at(xx, yy)[0] < 40)
    share = panel / (len(range(0, shot.height, 4)) * len(range(0, shot.width, 4)))
    console = list(page.console)
    page.close()
    if share < 0.5:
        raise AssertionError(f"?{query}: the page shows its output panel on only {share:.0%} of it (web-{name}-page.png)")
    return text, console


def text_output(chromium_path, server, out, results):
    """?validate, ?prefs-dump and ?headless show what they print on the page; the game's log lines
    reach the console at their own level."""
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-output"), os.path.join(out, "chromium.log"))
    try:
        problems = []
        text, _ = text_run(chromium, server, "validate", out, "validate")
        if not re.search(r"swarmbowl: \d+ data files checked, no problems\n\(exit code 0\)", text):
            problems.append(f"?validate shows:\n{text}")
        text, _ = text_run(chromium, server, "prefs-dump", out, "prefs-dump")
        if not text.strip().endswith("(exit code 0)"):
            problems.append(f"?prefs-dump shows:\n{text}")
        text, console = text_run(chromium, server, "headless&frames=5&verbose", out, "headless")
        if "[info] " not in text or not text.strip().endswith("(exit code 0)"):
            problems.append(f"?headless&frames=5&verbose shows:\n{text}")
        levels = {"info": "info", "warning": "warning", "error": "error"}
        wrong = [(kind, line) for _, kind, line in console
                 if re.match(r"\[(info|warning|error)\] ", line) and kind != levels[line[1:line.index("]")]]]
        if wrong or not any(line.startswith("[info] ") for _, _, line in console):
            problems.append("the game's log lines are not at their own console level: " +
                            "; ".join(f"console.{k}: {line[:80]}" for k, line in wrong[:5]))
        results["headless_output_lines"] = text.count("\n")
        if problems:
            raise AssertionError("\n".join(problems))
    finally:
        chromium.close()
