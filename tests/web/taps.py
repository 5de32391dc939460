"""Every tap counts: a touch tap and a mouse click whose press and release reach the page within one
of the game's frames still leave the menu (its fade starts)."""
import os
import time

import browser

LOAD_TIMEOUT = 120

# Evaluated before the page's scripts: while window.__holdFrames is set, the game's animation
# frames wait (each callback asks for the next frame instead of running), as during one long frame.
HOLD_FRAMES = """(function () {
  var raf = window.requestAnimationFrame.bind(window);
  window.__holdFrames = false;
  window.requestAnimationFrame = function (callback) {
    return raf(function later(time) {
      if (window.__holdFrames) raf(later);
      else callback(time);
    });
  };
})();"""

# CDP's events of each kind of tap at (x, y): the press, then the release.
TAPS = {
    "touch": lambda x, y: [("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]}),
                           ("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})],
    "mouse": lambda x, y: [("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left",
                                                         "clickCount": 1}),
                           ("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left",
                                                         "clickCount": 1})],
}


def tap_in_one_frame(page, kind, x, y):
    """Sends a tap of `kind` while the game's frames are held, so that its press and release both
    come between two frames; the game's frame count at each, as the page saw them."""
    page.evaluate("""(() => { window.__tapFrames = [];
        for (const type of ['touchstart', 'touchend', 'mousedown', 'mouseup'])
            window.addEventListener(type, (e) => __tapFrames.push([type, Module.framesRun, e.isTrusted]), true);
        __holdFrames = true; })()""")
    # A frame already under way when the hold began ends first.
    time.sleep(0.2)
    for method, params in TAPS[kind](x, y):
        page.call(method, params)
    page.evaluate("__holdFrames = false")
    page.wait_for(lambda: len(page.evaluate("__tapFrames")) >= 2, 30, f"the {kind} tap in the page")
    return page.evaluate("__tapFrames")


def quick_taps(chromium_path, server, out, results):
    chromium = browser.Chromium(chromium_path, os.path.join(out, "profile-taps"), os.path.join(out, "chromium.log"))
    try:
        for kind in ("touch", "mouse"):
            page = chromium.new_page(390, 844, mobile=kind == "touch")
            if kind == "touch":
                page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": HOLD_FRAMES})
            page.open(server.url + "index.html?seed=1&verbose")
            page.wait_for(lambda: page.evaluate("typeof Module != 'undefined' && Module.framesRun || 0") >= 30,
                          LOAD_TIMEOUT, "the menu's first 30 frames")
            if any("FADE TO 1" in text for _, _, text in page.console):
                raise AssertionError(f"the menu faded before the {kind} tap:\n{page.console_text()}")
            seen = tap_in_one_frame(page, kind, 195, 420)
            press, release = seen[0], seen[1]
            expected = ["touchstart", "touchend"] if kind == "touch" else ["mousedown", "mouseup"]
            if [press[0], release[0]] != expected or press[1] != release[1] or not (press[2] and release[2]):
                raise AssertionError(f"the {kind} tap did not reach the page as two real events in one frame: {seen}")
            page.wait_for_line(r"FADE TO 1", 30, f"the menu fading after a {kind} tap pressed and released in frame {press[1]}")
            results[f"tap_{kind}_frame"] = press[1]
            page.close()
    finally:
        chromium.close()
