#!/usr/bin/python3
"""Proves the reference page in a real browser.

usage: check_reference_page.py --build BUILD_DIR [--reader PATH]

Opens BUILD_DIR/reference/index.html in Debian's headless Chromium, driven
over the DevTools protocol, and checks that

- every font file of the page loads and is the font the page's text is set
  in (each live barcode and each glyph of the code point tables is exactly as
  wide as the glyph tables say, which no fallback font would be);
- every live barcode, photographed as the browser draws it, has the bars and
  spaces the glyph tables give for its bytes (widths and heights), and so does
  every picture of the drawing library on the page;
- every photograph reads: with quen_read_picture (tests/fonts) when the build
  has it, which compares zbar's and ZXing's reading with their reading of the
  drawing library's own picture of the same bytes (and postal bars with its
  bars); otherwise zbarimg and ZXingReader compare the photograph with the
  drawing library's PNG drawn by quen_reference_draw;
- every example the page shows as broken (a character its font lacks) is
  refused by the drawing library as well, and no scanner reads a barcode the
  page says does not scan;
- every function's section has its table of input rules, with at least one
  input the function does not take as typed, and every rule a computed
  result;
- every font, and its Ink variant, reads at 32 px (2 pixels a module): in the
  same browser, chromium_sizes.py sets a few of the page's results in each at
  every size from 8 to 64 px and prints the smallest size that reads.

The photographs go to BUILD_DIR/test-artefacts/reference/, with page-top.png,
the top of the page, and the size sweep's page, table and pictures. Exits 1
naming every example that fails.
"""

import argparse
import base64
import concurrent.futures
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib
from dataclasses import dataclass, field
from pathlib import Path

import numpy
import websocket

import chromium_sizes

CHROMIUM = "/usr/bin/chromium"
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--remote-debugging-port=0",
]
VIEWPORT = (1280, 1000)
SCALE = 2                     # device pixels per CSS pixel for the photographs
WIDTH_TOLERANCE = 0.02        # modules, for widths measured by the layout engine
ELEMENT_TOLERANCE = 0.4       # modules, for bars and spaces measured in a photograph
INK_THRESHOLD = 128
WORKERS = 2
STARTUP_SECONDS = 20
COMMAND_SECONDS = 60


# ---------------------------------------------------------------------------
# The browser


class Browser:
    """Headless Chromium with its own profile, driven over one DevTools session."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="quen-reference-chromium-")
        self.process = subprocess.Popen([CHROMIUM, *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}", "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.next_id = 0
        self.events = []
        # Screenshots come as long base64 texts, which need no UTF-8 check.
        self.socket = websocket.create_connection(self._endpoint(), timeout=COMMAND_SECONDS, suppress_origin=True,
                                                  skip_utf8_validation=True)
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def _endpoint(self):
        port_file = Path(self.profile) / "DevToolsActivePort"
        deadline = time.monotonic() + STARTUP_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"chromium ended at start-up with status {self.process.returncode}")
            lines = port_file.read_text().split() if port_file.exists() else []
            if len(lines) >= 2:
                return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port")

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
            self.events.append(reply)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def wait_for_event(self, method):
        deadline = time.monotonic() + COMMAND_SECONDS
        while time.monotonic() < deadline:
            for event in self.events:
                if event.get("method") == method:
                    self.events.remove(event)
                    return event
            self.events.append(json.loads(self.socket.recv()))
        raise RuntimeError(f"no {method} from chromium")

    def evaluate(self, expression):
        reply = self.page("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in reply:
            raise RuntimeError(f"script failed: {reply['exceptionDetails']}")
        return reply["result"].get("value")

    def open(self, url):
        self.page("Page.enable")
        self.page("Page.navigate", url=url)
        self.wait_for_event("Page.loadEventFired")

    def screenshot(self, clip=None):
        """The viewport, or a clip in page coordinates, which is scrolled into view first."""
        params = {"format": "png"}
        if clip:
            self.evaluate(f"window.scrollTo(0, {max(0, clip['y'] - VIEWPORT[1] // 4)})")
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.page("Page.captureScreenshot", **params)["data"])

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:  # the browser may close the socket before it answers
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# ---------------------------------------------------------------------------
# Pictures


def grey_pixels(png):
    """An 8-bit PNG (grey, RGB or RGBA, not interlaced) as rows of grey values."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, data, header = 8, [], None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", png[pos + 8:pos + 21])
        elif kind == b"IDAT":
            data.append(png[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise ValueError("only 8-bit, non-interlaced PNGs")
    raw = numpy.frombuffer(zlib.decompress(b"".join(data)), dtype=numpy.uint8).reshape(height, width * channels + 1)
    pixels = numpy.zeros((height, width * channels), dtype=numpy.uint8)
    previous = numpy.zeros(width * channels, dtype=numpy.uint8)
    for y in range(height):
        kind, line = raw[y, 0], raw[y, 1:]
        if kind == 0:
            row = line.copy()
        elif kind == 1:
            row = numpy.cumsum(line.reshape(width, channels), axis=0, dtype=numpy.uint8).reshape(-1)
        elif kind == 2:
            row = line + previous
        else:
            row = _unfilter_slowly(kind, line.tolist(), previous.tolist(), channels)
        pixels[y] = row
        previous = row
    pixels = pixels.reshape(height, width, channels).astype(numpy.int32)
    if channels >= 3:
        return (pixels[:, :, 0] * 299 + pixels[:, :, 1] * 587 + pixels[:, :, 2] * 114) // 1000
    return pixels[:, :, 0]


def _unfilter_slowly(kind, line, up, channels):
    """The average and Paeth filters, which depend on the pixel to the left."""
    row = [0] * len(line)
    for x, value in enumerate(line):
        left = row[x - channels] if x >= channels else 0
        if kind == 3:
            row[x] = (value + (left + up[x]) // 2) & 0xFF
            continue
        upper_left = up[x - channels] if x >= channels else 0
        p = left + up[x] - upper_left
        pa, pb, pc = abs(p - left), abs(p - up[x]), abs(p - upper_left)
        predictor = left if pa <= pb and pa <= pc else (up[x] if pb <= pc else upper_left)
        row[x] = (value + predictor) & 0xFF
    return numpy.array(row, dtype=numpy.uint8)


def runs_of(row):
    """(is ink, start, length) for each run of a row of ink flags."""
    changes = numpy.flatnonzero(numpy.diff(row.astype(numpy.int8))) + 1
    starts = numpy.concatenate(([0], changes))
    ends = numpy.concatenate((changes, [len(row)]))
    return [(bool(row[s]), int(s), int(t - s)) for s, t in zip(starts, ends)]


# ---------------------------------------------------------------------------
# What the glyph tables say


class GlyphTables:
    def __init__(self, path):
        exported = json.loads(path.read_text())
        self.ink_suffix = exported["inkSpreadFamilySuffix"]
        self.reach = {name: tuple(r) for name, r in exported["reachInSixthsFromTop"].items()}
        self.fonts = {f["family"]: f for f in exported["fonts"]}
        self.glyphs = {f["family"]: {g["byte"]: g for g in f["glyphs"]} for f in exported["fonts"]}

    def font(self, family):
        return self.fonts[family.removesuffix(self.ink_suffix)]

    def elements(self, family, data):
        """Bars and spaces from the first bar to the last: [bar?, modules, reach or None]."""
        font = self.font(family)
        glyphs = self.glyphs[font["family"]]
        merged = []
        for byte in data:
            for kind, width, height in glyphs[byte]["elements"]:
                bar = kind == "bar"
                modules = width / font["unitsPerModule"]
                reach = self.reach[height] if bar else None
                if merged and merged[-1][0] == bar:
                    merged[-1][1] += modules
                    if merged[-1][2] != reach:
                        merged[-1][2] = None  # bars of two heights side by side
                else:
                    merged.append([bar, modules, reach])
        while merged and not merged[0][0]:
            merged.pop(0)
        while merged and not merged[-1][0]:
            merged.pop()
        return merged


def compare_bars(grey, expected):
    """Differences between a photograph and the bars it should show; empty when it matches.
    The scale comes from the photograph: the distance from the first bar to the end of the
    last over the modules between them."""
    ink = grey < INK_THRESHOLD
    bars = sum(1 for e in expected if e[0])
    # The rows that cross every bar, and the middle of the tallest block of them.
    bars_crossed = ink[:, 0].astype(int) + (ink[:, 1:] & ~ink[:, :-1]).sum(axis=1)
    matching = numpy.flatnonzero(bars_crossed == bars).tolist()
    if not matching:
        return [f"no row crosses all {bars} bars"]
    blocks, start = [], matching[0]
    for a, b in zip(matching, matching[1:] + [None]):
        if b != a + 1:
            blocks.append((start, a))
            start = b
    top, bottom = max(blocks, key=lambda block: block[1] - block[0])
    y = (top + bottom) // 2
    runs = runs_of(ink[y])
    while runs and not runs[0][0]:
        runs.pop(0)
    while runs and not runs[-1][0]:
        runs.pop()
    if len(runs) != len(expected):
        return [f"{len(runs)} bars and spaces, not {len(expected)}"]
    pixels_per_module = sum(r[2] for r in runs) / sum(e[1] for e in expected)
    problems = []
    for index, ((bar, modules, _), (is_ink, _, length)) in enumerate(zip(expected, runs)):
        measured = length / pixels_per_module
        if bar != is_ink or abs(measured - modules) > ELEMENT_TOLERANCE:
            kind = "bar" if bar else "space"
            problems.append(f"element {index + 1} ({kind}) is {measured:.2f} modules, not {modules:g}")
    problems += _compare_heights(ink, y, expected, runs)
    return problems[:5]


def _compare_heights(ink, y, expected, runs):
    """Each bar's top and bottom, mapped to sixths of the band all bars span."""
    spans = []
    for (bar, _, reach), (is_ink, start, length) in zip(expected, runs):
        if not (bar and is_ink):
            continue
        column = ink[:, start + length // 2]
        top = y
        while top > 0 and column[top - 1]:
            top -= 1
        bottom = y
        while bottom + 1 < len(column) and column[bottom + 1]:
            bottom += 1
        spans.append((reach, top, bottom + 1))
    known = [s for s in spans if s[0]]
    if not known:
        return []
    first, last = min(s[0][0] for s in known), max(s[0][1] for s in known)
    high, low = min(s[1] for s in known), max(s[2] for s in known)
    if last == first or low == high:
        return []
    sixth = (low - high) / (last - first)
    problems = []
    for index, (reach, top, bottom) in enumerate(known):
        seen = (round(first + (top - high) / sixth), round(first + (bottom - high) / sixth))
        if seen != reach:
            problems.append(f"bar {index + 1} reaches sixths {seen}, not {reach}")
    return problems


# ---------------------------------------------------------------------------
# Readers


class Readers:
    """Reads a photograph and compares it with the drawing library's picture of the same bytes."""

    def __init__(self, build, reader):
        self.reader = reader if reader and reader.exists() else None
        self.draw = build / "reference" / "quen_reference_draw"
        self.references = {}  # (function, bytes) -> readings of the drawing library's picture
        self.lock = threading.Lock()

    def name(self):
        return str(self.reader) if self.reader else "zbarimg and ZXingReader against quen_reference_draw's PNG"

    def check(self, picture, function, data_hex, scratch):
        """None when it reads as it should, else why not; 'unread' when no reader reads the symbology."""
        if self.reader:
            done = subprocess.run([self.reader, picture, "--function", function, "--bytes", data_hex],
                                  capture_output=True, text=True)
            said = " / ".join(line.strip() for line in (done.stdout + done.stderr).splitlines() if line.strip())
            return None if done.returncode == 0 else said or f"exit {done.returncode}"
        wanted = self._reference_readings(function, data_hex, scratch / (picture.stem + "-reference.png"))
        if isinstance(wanted, str):
            return wanted
        for read, readings in zip((self._zbar, self._zxing), wanted):
            seen = read(picture) if readings else readings
            if seen != readings:
                return f"{read.__name__[1:]} reads {seen!r}, from the drawing library's picture {readings!r}"
        return None if any(wanted) else "unread"

    def read_directly(self, picture):
        """What zbar and ZXing read in a picture, each a list."""
        return self._zbar(picture), self._zxing(picture)

    def _reference_readings(self, function, data_hex, path):
        with self.lock:
            known = self.references.get((function, data_hex))
        if known is not None:
            return known
        done = subprocess.run([self.draw, "png", function, data_hex, path, "4"], capture_output=True, text=True)
        if done.returncode != 0:
            return f"the drawing library cannot draw it: {done.stderr.strip()}"
        readings = (self._zbar(path), self._zxing(path))
        with self.lock:
            self.references[(function, data_hex)] = readings
        return readings

    @staticmethod
    def _zbar(path):
        done = subprocess.run(["zbarimg", "--nodbus", "-q", "--raw", "-Senable", path], capture_output=True)
        return sorted(done.stdout.splitlines())

    @staticmethod
    def _zxing(path):
        done = subprocess.run(["ZXingReader", "-1", path], capture_output=True, text=True, errors="replace")
        return sorted(line.split(" ", 1)[1] for line in done.stdout.splitlines() if " None" not in line)


# ---------------------------------------------------------------------------
# The proof


FONT_SCRIPT = """
(async () => {
  await document.fonts.ready;
  const faces = [...document.fonts];
  await Promise.all(faces.map(f => f.load().catch(() => null)));
  return faces.map(f => ({family: f.family.replace(/^["']|["']$/g, ''), status: f.status,
                          check: document.fonts.check(`16px "${f.family.replace(/^["']|["']$/g, '')}"`)}));
})()
"""

ELEMENT_SCRIPT = """
(() => {
  const box = el => {
    const r = el.getBoundingClientRect(), s = getComputedStyle(el);
    return {x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height,
            content: r.width - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight),
            fontSize: parseFloat(s.fontSize), family: s.fontFamily};
  };
  const all = sel => [...document.querySelectorAll(sel)].map(el => ({...el.dataset, ...box(el)}));
  return {barcodes: all('[data-barcode]'), drawings: all('[data-drawing]'), glyphs: all('[data-glyph]')};
})()
"""


RULES_SCRIPT = """
(() => [...document.querySelectorAll('section.function')].map(section => {
  const table = section.querySelector('table.rules');
  const rows = table ? [...table.querySelectorAll('tr[data-rule]')] : [];
  return {id: section.id, table: table ? table.dataset.rules : null, rows: rows.length,
          bad: rows.filter(r => r.hasAttribute('data-bad')).length,
          uncomputed: rows.filter(r => !r.dataset.computed || r.cells.length !== 4 ||
                                       !r.cells[2].textContent.trim() || !r.cells[3].textContent.trim()).length};
}))()
"""


def check_rules(browser):
    """Each function's section answers what happens to input, bad input included."""
    sections = browser.evaluate(RULES_SCRIPT)
    problems = []
    for section in sections:
        name = section["id"].removeprefix("classic-")
        if section["table"] != name:
            problems.append(f"section {section['id']} has no table of input rules")
        elif not section["bad"] and not name.endswith("PluginVersion"):
            problems.append(f"the input rules of {name} show no input it does not take as typed")
        if section["uncomputed"]:
            problems.append(f"{section['uncomputed']} input rules of {name} have no computed result")
    rules = sum(s["rows"] for s in sections)
    return f"{len(sections)} functions with {rules} input rules", problems


@dataclass
class Outcome:
    name: str
    example: str
    problems: list = field(default_factory=list)
    read: bool = False
    broken: bool = False
    unscannable: bool = False


def check_fonts(browser, tables):
    faces = browser.evaluate(FONT_SCRIPT)
    problems = [f"font {f['family']} is {f['status']}" for f in faces if f["status"] != "loaded" or not f["check"]]
    families = {f["family"] for f in faces}
    for family in tables.fonts:
        for name in (family, family + tables.ink_suffix):
            if name not in families:
                problems.append(f"the page declares no font {name}")
    loaded = sum(1 for f in faces if f["status"] == "loaded" and f["check"])
    return f"{loaded} of {len(faces)} font files loaded", problems


def check_widths(items, kind):
    """Each element set in our fonts is exactly as wide as its glyphs."""
    problems = []
    for item in items:
        if item.get("expect") == "broken":
            continue  # a browser sets the characters our font lacks in another font
        modules = item["content"] / (item["fontSize"] / 16)
        if abs(modules - float(item["modules"])) > WIDTH_TOLERANCE:
            label = item.get("example") or f"byte {item['byte']} of {item['font']}"
            problems.append(f"{kind} {label}: {modules:.2f} modules wide in the browser, "
                            f"{item['modules']} in the glyph tables (font {item['family']})")
    return problems


def photograph(browser, item, path):
    """Saves the element as the browser draws it; gives the PNG."""
    x0, y0 = math.floor(item["x"]), math.floor(item["y"])
    x1, y1 = math.ceil(item["x"] + item["width"]), math.ceil(item["y"] + item["height"])
    png = browser.screenshot({"x": x0, "y": y0, "width": x1 - x0, "height": y1 - y0})
    path.write_bytes(png)
    return png


def examine(item, png, path, kind, tables, readers, scratch):
    name = f"{kind} {item['example']} ({item['function']})"
    outcome = Outcome(name, item["example"], broken=item.get("expect") == "broken")
    data = bytes.fromhex(item["bytes"])
    if outcome.broken:
        done = subprocess.run([readers.draw, "svg", item["function"], item["bytes"], scratch / f"{path.stem}.svg"],
                              capture_output=True, text=True)
        if done.returncode == 0:
            outcome.problems.append("shown as broken, but the drawing library draws it")
        return outcome
    outcome.problems += compare_bars(grey_pixels(png), tables.elements(item["font"], data))
    if item.get("expect") == "unscannable":
        outcome.unscannable = True
        readings = readers.read_directly(path)
        if any(readings):
            outcome.problems.append(f"shown as a barcode that does not scan, but the scanners read {readings}")
        return outcome
    verdict = readers.check(path, item["function"], item["bytes"], scratch)
    if verdict not in (None, "unread"):
        outcome.problems.append(verdict)
    outcome.read = verdict is None
    return outcome


def page_arguments(description):
    """The options of both page checks: the build folder, and the picture reader
    (by default the build's). Answers the build folder, the page and the reader."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--reader", type=Path, help="default: BUILD/tests/fonts/quen_read_picture")
    args = parser.parse_args()
    page = (args.build / "reference" / "index.html").resolve()
    return args.build, page, args.reader or args.build / "tests" / "fonts" / "quen_read_picture"


def main():
    build, page, reader = page_arguments(__doc__.split("\n\n")[0])
    started = time.monotonic()
    if not page.exists():
        sys.exit(f"check_reference_page: no page at {page}; build the target quen_reference first")
    artefacts = build / "test-artefacts" / "reference"
    shutil.rmtree(artefacts, ignore_errors=True)
    artefacts.mkdir(parents=True)
    tables = GlyphTables(build / "fonts" / "glyphs.json")
    readers = Readers(build, reader)
    scratch = Path(tempfile.mkdtemp(prefix="quen-reference-"))

    failures, pending = [], []
    browser = Browser()
    # The photographs are examined while the browser takes the next ones.
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        try:
            browser.page("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1],
                         deviceScaleFactor=1, mobile=False)
            browser.open(page.as_uri())
            fonts_said, problems = check_fonts(browser, tables)
            failures += problems
            rules_said, problems = check_rules(browser)
            failures += problems
            print(f"check_reference_page: {rules_said}")
            (artefacts / "page-top.png").write_bytes(browser.screenshot())
            browser.page("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1],
                         deviceScaleFactor=SCALE, mobile=False)
            elements = browser.evaluate(ELEMENT_SCRIPT)
            wrong_widths = check_widths(elements["barcodes"], "live barcode")
            wrong_widths += check_widths(elements["glyphs"], "glyph")
            failures += wrong_widths
            for kind, items in (("live", elements["barcodes"]), ("drawing", elements["drawings"])):
                for item in items:
                    path = artefacts / f"{item['example']}{'' if kind == 'live' else '-drawing'}.png"
                    png = photograph(browser, item, path)
                    pending.append(pool.submit(examine, item, png, path, kind, tables, readers, scratch))
            outcomes = [future.result() for future in pending]
            report(elements, outcomes, readers, fonts_said, len(wrong_widths), artefacts, started)
            sweep_sizes(browser, elements["barcodes"], page, artefacts, readers, tables, failures)
        finally:
            browser.close()
    shutil.rmtree(scratch, ignore_errors=True)
    for outcome in outcomes:
        failures += [f"{outcome.name}: {p}" for p in outcome.problems]
    if failures:
        print(f"check_reference_page: {len(failures)} failures:", file=sys.stderr)
        for failure in failures:
            print(f"  {failure}", file=sys.stderr)
        return 1
    return 0


def sweep_sizes(browser, barcodes, page, artefacts, readers, tables, failures):
    """The smallest size of each font in this browser, after the page's own checks."""
    if not readers.reader:
        failures.append("no quen_read_picture: the size sweep in Chromium needs it")
        return
    started = time.monotonic()
    faces = chromium_sizes.sweep(browser, barcodes, page, artefacts, readers.reader, tables.ink_suffix, grey_pixels)
    failures += chromium_sizes.report(faces, artefacts, time.monotonic() - started)


def report(elements, outcomes, readers, fonts_said, wrong_widths, artefacts, started):
    broken = [o for o in outcomes if o.broken]
    unscannable = sorted({o.example for o in outcomes if o.unscannable})
    photographed = [o for o in outcomes if not o.broken]
    unread = sorted({o.example for o in photographed if not (o.read or o.unscannable or o.problems)})
    measured = len(elements["glyphs"]) + sum(1 for i in elements["barcodes"] if i.get("expect") != "broken")
    print(f"check_reference_page: {fonts_said}; {measured - wrong_widths} of {measured} glyphs and live barcodes "
          "exactly as wide as the glyph tables say")
    print(f"check_reference_page: {sum(not o.problems for o in photographed)} of {len(photographed)} photographs "
          f"(live barcodes and the drawing library's pictures) as they should be, {sum(o.read for o in photographed)} "
          f"of them read by {readers.name()}; {len(broken)} examples shown broken on purpose, refused by the "
          "drawing library too")
    if unscannable:
        print(f"check_reference_page: shown as barcodes that do not scan, and no scanner reads them: "
              f"{', '.join(unscannable)}")
    if unread:
        print(f"check_reference_page: no scanner reads {len(unread)} examples, compared bar by bar only: "
              f"{', '.join(unread)}")
    print(f"check_reference_page: photographs in {artefacts}; {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    sys.exit(main())
