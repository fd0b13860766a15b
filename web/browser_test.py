#!/usr/bin/python3
"""Plays the web page in headless Chromium (software WebGL): the first frame, a tap to start, the arena
drawn, a finger's drag moving the player's runner, a hidden tab that pauses the game until a countdown
after its return, two levels played by the bot, and a reload that keeps the saved data. Fails on any
error line in the browser's console. Reports the first frame's time after a cold browser start and after
a reload, as medians of a few fresh browsers.

Run by CTest in the web build (ctest --preset web) and by scripts/web --test. Needs Debian's chromium,
chromium-driver and python3-selenium (scripts/setup web browser)."""

import argparse
import json
import os
import statistics
import re
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

TRANSFER_BUDGET = 5 * 2**20  # the whole page, compressed as served
LEVEL_LINE = re.compile(r"level (\d+): (won|lost) score (\d+) coins (\d+) seconds ([0-9.]+)")
WINDOW = (450, 800)  # a portrait phone-like window


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- pictures ---------------------------------------------------------------------------------------


def decode_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format %r" % (header,))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


class Picture:
    """A screenshot cut to the canvas, sampled every few pixels."""

    STEP = 3

    def __init__(self, png, rect, ratio):
        width, height, channels, rows = decode_png(png)
        x0, y0 = int(rect["x"] * ratio), int(rect["y"] * ratio)
        x1, y1 = min(width, int((rect["x"] + rect["width"]) * ratio)), min(height, int((rect["y"] + rect["height"]) * ratio))
        self.pixels = []
        for y in range(y0, y1, self.STEP):
            row = rows[y]
            for x in range(x0, x1, self.STEP):
                i = x * channels
                self.pixels.append((row[i], row[i + 1], row[i + 2]))
        check(self.pixels, "the canvas is not on the screenshot")

    def share(self, test):
        return sum(1 for p in self.pixels if test(p)) / len(self.pixels)

    def difference(self, other):
        """The share of sampled pixels that changed visibly."""
        changed = sum(1 for a, b in zip(self.pixels, other.pixels) if sum(abs(u - v) for u, v in zip(a, b)) > 60)
        return changed / len(self.pixels)


def arena_green(p):
    r, g, b = p
    return g > 120 and g > r + 30 and g > b + 30


# --- the browser ------------------------------------------------------------------------------------


class Browser:
    def __init__(self, base_url):
        self.base_url = base_url
        self.profile = tempfile.mkdtemp(prefix="rf-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                         "--window-size=%d,%d" % WINDOW, "--user-data-dir=" + self.profile,
                         "--disable-background-timer-throttling", "--disable-renderer-backgrounding"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.console = []

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.driver.get(self.base_url + query)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def read_console(self):
        for entry in self.driver.get_log("browser"):
            text = entry["message"]
            # "url line:column "text"": the text of a console call is quoted as a JSON string.
            match = re.match(r'^\S+ \d+:\d+ (".*")$', text)
            if match:
                try:
                    text = json.loads(match.group(1))
                except ValueError:
                    pass
            self.console.append((entry["level"], text))
            print("console %s: %s" % (entry["level"], text), flush=True)

    def errors(self):
        return [text for level, text in self.console if level == "SEVERE"]

    def wait(self, what, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read_console()
            check(not self.errors(), "the console has errors: %s" % self.errors())
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        raise Failure("timed out after %d s waiting for %s" % (seconds, what))

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.12)
        self.touch("touchEnd")

    def canvas(self):
        return self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                       "return {x: r.left, y: r.top, width: r.width, height: r.height};")

    def picture(self):
        png = self.driver.get_screenshot_as_png()
        return Picture(png, self.canvas(), self.js("return window.devicePixelRatio")), png

    def first_frame_ms(self):
        return self.wait("the first frame", lambda: self.js(
            "var m = performance.getEntriesByName('rf-first-frame'); return m.length ? m[0].startTime : 0;"), 90)

    def game_seconds(self):
        return self.js("return Module._rf_game_seconds ? Module._rf_game_seconds() : null;")

    def hide_for(self, seconds):
        """The page's tab goes to the background (another tab in front) and comes back."""
        page = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        time.sleep(seconds)
        self.driver.close()
        self.driver.switch_to.window(page)

    def saved_data(self):
        return self.js("try { return Module.FS.readFile('/data/save.json', {encoding: 'utf8'}); }"
                       " catch (e) { return null; }")


# --- the test ---------------------------------------------------------------------------------------


def play_with_a_finger(browser, screenshot):
    browser.open()
    first = browser.first_frame_ms()
    print("first frame drawn %.0f ms after the page load started" % first, flush=True)
    browser.wait("the tap to start", lambda: browser.js(
        "return getComputedStyle(document.getElementById('start')).display !== 'none'"), 30)
    rect = browser.canvas()
    cx, cy = rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2
    browser.tap(cx, cy)
    browser.wait("the start cover to go", lambda: browser.js(
        "return getComputedStyle(document.getElementById('start')).display === 'none'"), 10)
    time.sleep(0.5)
    menu, _ = browser.picture()
    green = menu.share(arena_green)
    print("arena green: %.0f%% of the canvas" % (100 * green), flush=True)
    check(green > 0.2, "the canvas does not show the arena (%.0f%% green)" % (100 * green))

    # The menu's Play button, then a drag down and to the left, where the arena is open before the
    # runner (it starts by the top wall, right of the middle): the camera follows the runner, so the
    # arena slides by.
    browser.tap(cx, rect["y"] + rect["height"] * 0.703)
    time.sleep(2.0)
    still_a, _ = browser.picture()
    time.sleep(0.6)
    still_b, _ = browser.picture()
    browser.touch("touchStart", cx, cy)
    for step in range(1, 11):
        time.sleep(0.05)
        browser.touch("touchMove", cx - step * rect["width"] * 0.025, cy + step * rect["height"] * 0.01)
    time.sleep(0.3)
    moving_a, _ = browser.picture()
    time.sleep(0.6)
    moving_b, png = browser.picture()
    browser.touch("touchEnd")
    with open(screenshot, "wb") as f:
        f.write(png)
    # The runner may reach a wall soon after the drag: the change from the moment the finger came down
    # counts as much as the change while it is held.
    still = still_a.difference(still_b)
    moving = max(still_b.difference(moving_a), moving_a.difference(moving_b))
    print("canvas change: %.1f%% standing, %.1f%% while dragging" % (100 * still, 100 * moving), flush=True)
    check(moving > max(2 * still, 0.03), "the runner does not move under the finger")
    browser.read_console()
    return first


def hidden_tab_pauses(browser, screenshot):
    """A hidden tab pauses the level as the desktop's minimise does; back in front, the game's clock
    stays still through the countdown, then runs again."""
    before = browser.game_seconds()
    time.sleep(0.5)
    running = browser.game_seconds()
    check(running > before + 0.2, "the game's clock does not run before the tab is hidden")
    browser.hide_for(2.5)
    back = browser.game_seconds()
    print("game clock: %.2f s before the hidden tab, %.2f s back in front" % (running, back), flush=True)
    check(back - running < 1.0, "the game's clock ran on while the tab was hidden")
    time.sleep(1.5)
    counting = browser.game_seconds()
    _, png = browser.picture()
    with open(screenshot, "wb") as f:
        f.write(png)
    check(counting - back < 0.05, "the game resumed without its countdown (%.2f s passed)" % (counting - back))
    browser.wait("the game to resume after its countdown",
                 lambda: browser.game_seconds() > counting + 0.3, 10)
    print("the hidden tab paused the game; it resumed after the countdown", flush=True)


def bot_plays_two_levels(browser):
    browser.console.clear()
    browser.open("?autoplay&levels=2")

    def level_lines():
        lines = [m for _, text in browser.console for m in [LEVEL_LINE.search(text)] if m]
        return lines if len(lines) >= 2 else None

    lines = browser.wait("two level lines", level_lines, 400)
    for m in lines:
        print("bot: " + m.group(0), flush=True)
    browser.wait("the saves to reach IndexedDB", lambda: browser.js(
        "return Module.rfSavesKept > 0 && Module.rfPersistIdle()"), 30)
    saved = browser.saved_data()
    check(saved, "no saved data after two levels")
    return lines, json.loads(saved)


def reload_keeps_the_save(browser, before):
    browser.open()
    first = browser.first_frame_ms()
    print("first frame drawn %.0f ms after the reload started" % first, flush=True)
    text = browser.saved_data()
    check(text, "the saved data is gone after the reload")
    after = json.loads(text)
    check(after == before, "the reload changed the saved data:\nbefore %s\nafter  %s" % (before, after))


def measure_first_frames(base_url, runs):
    """The first frame's time (ms) after a cold start (a fresh browser and profile) and after a reload of
    the same page, for each of `runs` browsers."""
    cold, reload = [], []
    for _ in range(runs):
        browser = Browser(base_url)
        try:
            browser.open()
            cold.append(browser.first_frame_ms())
            browser.driver.refresh()
            reload.append(browser.first_frame_ms())
        finally:
            browser.close()
    print("first frame, cold start: %s ms, median %.0f" % (" ".join("%.0f" % t for t in cold), statistics.median(cold)))
    print("first frame, reload: %s ms, median %.0f" % (" ".join("%.0f" % t for t in reload), statistics.median(reload)),
          flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="build/web/site")
    parser.add_argument("--screenshot", required=True, help="where the page's screenshot is written")
    parser.add_argument("--startup-runs", type=int, default=5, help="fresh browsers that time the first frame")
    options = parser.parse_args()
    os.environ["RF_SERVE_QUIET"] = "1"
    sizes = serve.site_sizes(options.site)
    for name, size, packed in sizes:
        print("%s: %d bytes, %d with gzip" % (name, size, packed))
    total = sum(packed for _, _, packed in sizes)
    if total > TRANSFER_BUDGET:
        print("FAILED: the page is %d bytes with gzip, more than %d" % (total, TRANSFER_BUDGET))
        return 1
    server = serve.make_server(options.site, "127.0.0.1", 0)  # loopback only, a free port
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base_url = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        if options.startup_runs > 0:
            measure_first_frames(base_url, options.startup_runs)
    except Failure as e:
        print("FAILED: %s" % e, flush=True)
        server.shutdown()
        return 1
    browser = Browser(base_url)
    try:
        play_with_a_finger(browser, options.screenshot)
        hidden_tab_pauses(browser, os.path.splitext(options.screenshot)[0] + "-countdown.png")
        lines, saved = bot_plays_two_levels(browser)
        wins = sum(1 for m in lines if m.group(2) == "won")
        print("saved after the bot: %s" % json.dumps(saved), flush=True)
        reload_keeps_the_save(browser, saved)
        print("the reload kept the saved data (%d of 2 levels won)" % wins, flush=True)
    except Failure as e:
        print("FAILED: %s" % e, flush=True)
        return 1
    finally:
        browser.close()
        server.shutdown()
    print("screenshot: %s" % options.screenshot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
