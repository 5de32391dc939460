"""Headless Chromium on a profile of the test's own, driven through the DevTools protocol, and the
small web server the pages come from."""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

import cdp
import picture

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import web_server  # noqa: E402  (the server ./play --web runs: compressed copies and all)


def find_chromium():
    """The path of the system's Chromium, or None."""
    for name in ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable"):
        path = shutil.which(name)
        if path:
            return path
    return None


class _Handler(web_server.PrecompressedHandler):
    # The game's folder as ./play --web serves it, plus the tests' input scripts under /inputs/.
    # Every run must see the files of this build, never a cached older one.
    cache_control = "no-store"

    def __init__(self, *args, inputs, **kwargs):
        self.inputs = inputs
        super().__init__(*args, **kwargs)

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if clean.startswith("/inputs/") and self.inputs:
            name = clean[len("/inputs/"):]
            if "/" not in name and not name.startswith("."):
                return os.path.join(self.inputs, name)
        return super().translate_path(path)

    def log_message(self, *args):
        pass


class Server:
    """Serves `root` (and `inputs` under /inputs/) on 127.0.0.1 on a free port, in a thread."""

    def __init__(self, root, inputs=None):
        self.root = root
        handler = functools.partial(_Handler, directory=root, inputs=inputs)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Chromium:
    """One headless Chromium process on the profile folder `profile` (kept between instances)."""

    FLAGS = ["--headless", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--disable-sync",
             "--disable-background-networking", "--disable-component-update", "--mute-audio",
             # A tab the test is not looking at must run at full speed all the same.
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows", "--remote-debugging-port=0", "about:blank"]

    def __init__(self, executable, profile, log_path, timeout=30):
        os.makedirs(profile, exist_ok=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen([executable, f"--user-data-dir={profile}"] + self.FLAGS,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        # Chromium writes the port it took and its endpoint's path into the profile.
        deadline = time.monotonic() + timeout
        while True:
            if self.process.poll() is not None:
                raise RuntimeError(f"chromium exited with {self.process.returncode} at start; see {log_path}")
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    break
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                self.close()
                raise RuntimeError(f"chromium did not open its DevTools port within {timeout} s; see {log_path}")
            time.sleep(0.05)
        self.browser = cdp.Browser(f"ws://127.0.0.1:{lines[0].strip()}{lines[1].strip()}")

    def new_page(self, width, height, mobile=False):
        target = self.browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self.browser, session, target, width, height, mobile)

    def close(self):
        """Closes the browser as a user would, so that its storage reaches the profile's files."""
        try:
            if hasattr(self, "browser"):
                self.browser.call("Browser.close", timeout=10)
        except (cdp.ProtocolError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if hasattr(self, "browser"):
            self.browser.close()
        self.log.close()


class Page:
    """One tab: its console lines as they come, virtual time, screenshots, script values."""

    def __init__(self, browser, session, target, width, height, mobile):
        self.browser, self.session, self.target = browser, session, target
        self.width, self.height = width, height
        self.console = []  # (wall seconds since navigate, type, text)
        self.exceptions = []
        self.network = []  # the Network domain's events, once Network.enable was called
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        self.opened = time.monotonic()

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, session=self.session, timeout=timeout)

    def _collect(self):
        events = self.browser.events.pop(self.session, [])
        for e in events:
            if e["method"] == "Runtime.consoleAPICalled":
                p = e["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                self.console.append((e["received"] - self.opened, p.get("type", "log"), text))
            elif e["method"] == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                self.exceptions.append(d.get("exception", {}).get("description") or d.get("text", "?"))
            elif e["method"] == "Emulation.virtualTimeBudgetExpired":
                self.budget_expired = True
            elif e["method"].startswith("Network."):
                self.network.append(e)

    def open(self, url, virtual_time=False):
        """Navigates to `url`. With `virtual_time`, the page's clock stands still until advance()."""
        self.console.clear()
        self.budget_expired = False
        if virtual_time:
            # Network fetches hold the clock too, so the loading counts for nothing.
            self.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        self.opened = time.monotonic()
        self.call("Page.navigate", {"url": url})

    def advance(self, milliseconds, timeout):
        """Lets the page's clock run `milliseconds` of virtual time, as fast as the page can."""
        self.budget_expired = False
        self.call("Emulation.setVirtualTimePolicy",
                  {"policy": "pauseIfNetworkFetchesPending", "budget": milliseconds})
        deadline = time.monotonic() + timeout
        while not self.budget_expired:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{milliseconds} ms of virtual time took more than {timeout} s")
            self.browser.pump(0.2)
            self._collect()

    def wait_for(self, predicate, timeout, what):
        """Waits for predicate() (checked as console lines arrive); the console so far on failure."""
        deadline = time.monotonic() + timeout
        while True:
            self._collect()
            if predicate():
                return
            if self.exceptions:
                raise AssertionError(f"the page threw while waiting for {what}: {self.exceptions[0]}\n{self.console_text()}")
            if time.monotonic() > deadline:
                raise AssertionError(f"no {what} within {timeout} s; the console said:\n{self.console_text()}")
            self.browser.pump(0.1)

    def wait_for_line(self, pattern, timeout, what=None):
        """The first console line matching the regular expression `pattern`, waited for."""
        regex = re.compile(pattern)
        found = []

        def seen():
            for entry in self.console:
                m = regex.search(entry[2])
                if m:
                    found.append((entry, m))
                    return True
            return False
        self.wait_for(seen, timeout, what or f"console line /{pattern}/")
        return found[0]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def screenshot(self, path, scale=0.5):
        """The page as a PNG, at `scale` of its size, written to `path`; the bytes."""
        data = self.call("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": scale}}, timeout=60)["data"]
        png = base64.b64decode(data)
        with open(path, "wb") as f:
            f.write(png)
        return png

    def console_text(self, last=60):
        return "\n".join(f"  [{t:6.2f} s {kind}] {text}" for t, kind, text in self.console[-last:])

    def close(self):
        self._collect()
        try:
            self.browser.call("Target.closeTarget", {"targetId": self.target}, timeout=10)
        except cdp.ProtocolError:
            pass


def canvas_rect(page):
    """The canvas's box on the page, in CSS pixels: [left, top, width, height]."""
    return page.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()")


def canvas_picture(page, path):
    """The canvas as shown, cut out of a screenshot of the page."""
    shot = picture.read_png(page.screenshot(path, scale=1))
    x, y, w, h = (round(v) for v in canvas_rect(page))
    return shot.crop(max(x, 0), max(y, 0), min(x + w, shot.width), min(y + h, shot.height))


def game_file(page, path):
    """The bytes of a file in the page's file system."""
    data = page.evaluate(f"""(() => {{
        const bytes = FS.readFile({json.dumps(path)});
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text); }})()""")
    return base64.b64decode(data)
