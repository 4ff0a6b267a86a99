#!/usr/bin/python3
"""The smallest size at which each of our fonts reads in Chromium.

usage: chromium_sizes.py --build BUILD_DIR [--reader PATH]

Takes a few of the results that the reference page sets in each font (its
live barcodes' data attributes: the longest, then those of other functions,
the most unlike those taken) and sets them, in the font and in its Ink
variant, on a page of their own that uses the reference page's font files,
at every CSS size from 8 px (half a pixel a module) to 64 px (4 pixels a
module), device scale factor 1. Every size is photographed once and each
result is cut out and read with quen_read_picture (tests/fonts).

For each face: the smallest size at which every result reads, the larger
sizes at which one does not, and the smallest size from which every larger
one reads. Prints the table and writes it as JSON to
BUILD_DIR/test-artefacts/reference/smallest-sizes-chromium.json, with the
page (sizes.html) and, in sizes/, each face's photographs at its smallest
size, the size below and the largest size that does not read.
Fails when a face does not read at 32 px, 2 pixels a module.

check_reference_page.py runs it in its own browser session, after the page's
own checks; on its own, it opens a browser of its own.
"""

import base64
import concurrent.futures
import html
import json
import math
import os
import re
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

SMALLEST_PX = 8                  # half a pixel a module
LARGEST_PX = 64                  # 4 pixels a module
MUST_READ_PX = 32                # 2 pixels a module
PX_PER_PIXEL_PER_MODULE = 16     # a module is 1/16 em
CASES_PER_FACE = 3               # and one more for every two functions past six that use the font
SHEET_WIDTH = 2000               # CSS pixels
WORKERS = 2
RESULT_FILE = "smallest-sizes-chromium.json"
PAGE_FILE = "sizes.html"

# Sets the page's size, then gives the box of every result as laid out and the height of them all.
SIZE_SCRIPT = """
(size => {
  document.documentElement.style.setProperty('--size', size + 'px');
  const boxes = [...document.querySelectorAll('[data-case]')].map(el => {
    const r = el.getBoundingClientRect();
    return {face: +el.dataset.face, index: +el.dataset.case, x: r.left + scrollX, y: r.top + scrollY,
            width: r.width, height: r.height};
  });
  return {boxes, height: document.querySelector('main').getBoundingClientRect().bottom};
})(%d)
"""

# Loads every font of the page; gives the families of those that do not load.
FONTS_SCRIPT = """
document.fonts.ready
  .then(() => Promise.all([...document.fonts].map(f => f.load().then(() => null, () => f.family))))
  .then(failed => failed.filter(family => family))
"""


@dataclass
class Case:
    example: str
    function: str
    data_hex: str
    modules: float


@dataclass
class Face:
    family: str
    stem: str
    cases: list
    failures: dict = field(default_factory=dict)  # px -> why the first result that does not read fails
    hint: int = 0                                   # the result that failed last: tried first
    readings: int = 0
    lock: threading.Lock = field(default_factory=threading.Lock)

    def smallest(self):
        """The first size at which every result reads; 0 when none does."""
        return next((px for px in range(SMALLEST_PX, LARGEST_PX + 1) if px not in self.failures), 0)

    def unreadable_above(self):
        first = self.smallest()
        return sorted(px for px in self.failures if px > first) if first else [LARGEST_PX]

    def steady_from(self):
        """The smallest size from which every larger one reads; 0 when the largest does not."""
        px = LARGEST_PX + 1
        while px > SMALLEST_PX and px - 1 not in self.failures:
            px -= 1
        return px if px <= LARGEST_PX else 0


# ---------------------------------------------------------------------------
# What to set


def host_text(data):
    """The characters of a result's bytes, read as Windows-1252 as the fonts map them (its five
    undefined bytes as the control characters of the same number)."""
    out = []
    for byte in data:
        try:
            out.append(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            out.append(chr(byte))
    return "".join(out)


def choose_cases(barcodes, family, ink_suffix):
    """A few of the page's results in a font: the longest first, then each time one of a function
    not chosen yet, whose name differs earliest from theirs (Quen_Uni_C39 before Quen_Uni_C128A
    once Quen_Uni_C128 is in), with the most characters not set yet, the longer on a tie."""
    seen, pool = set(), []
    for item in barcodes:
        if item["font"].removesuffix(ink_suffix) != family or item.get("expect") in ("broken", "unscannable"):
            continue
        if item["bytes"] not in seen:
            seen.add(item["bytes"])
            pool.append(Case(item["example"], item["function"], item["bytes"], float(item["modules"])))
    count = max(CASES_PER_FACE, math.ceil(len({case.function for case in pool}) / 2))
    chosen, functions, covered = [], set(), set()

    def merit(case):
        if not chosen:
            return (True, 0, 0, case.modules)
        shared = max(len(os.path.commonprefix([case.function, name])) for name in functions)
        new = set(bytes.fromhex(case.data_hex)) - covered
        return (case.function not in functions, -shared, len(new), case.modules)

    while pool and len(chosen) < count:
        best = max(pool, key=merit)
        pool.remove(best)
        chosen.append(best)
        functions.add(best.function)
        covered |= set(bytes.fromhex(best.data_hex))
    return chosen


def page_fonts(page_text):
    """(family, stem, @font-face rule) for each font file the reference page declares."""
    fonts = []
    for rule in re.findall(r"@font-face\s*\{[^}]*\}", page_text):
        family = re.search(r"font-family:\s*'([^']*)'", rule)
        url = re.search(r"url\('([^']*)'\)", rule)
        if family and url:
            fonts.append((family.group(1), Path(url.group(1)).stem, rule))
    return fonts


def faces_of(page, barcodes, ink_suffix):
    """Every face of the page with the results to set in it; the @font-face rules, their file
    addresses made absolute."""
    text = page.read_text(encoding="utf-8")
    fonts = page_fonts(text)
    families = {family for family, _, _ in fonts}
    faces, rules = [], []
    for family, stem, rule in fonts:
        base = family.removesuffix(ink_suffix)
        if base not in families:
            continue  # the page's text fonts, if any
        faces.append(Face(family, stem, choose_cases(barcodes, base, ink_suffix)))
        rules.append(re.sub(r"url\('([^']*)'\)", lambda m: f"url('{(page.parent / m.group(1)).as_uri()}')", rule))
    live = re.search(r"\.live\s*\{([^}]*)\}", text)
    if not live:
        raise RuntimeError(f"{page} has no style for its live barcodes (.live)")
    return faces, rules, live.group(1)


def write_page(path, faces, rules, live_style):
    """Every result of every face, side by side; each starts on a whole pixel (its quiet zone
    rounded up to one), so that every size is set alike."""
    items = []
    for f, face in enumerate(faces):
        for c, case in enumerate(face.cases):
            items.append(f'<div class="live" data-face="{f}" data-case="{c}" title="{html.escape(case.example)}" '
                         f'style="font-family:\'{html.escape(face.family)}\'; --modules: {case.modules:g}">'
                         f"{html.escape(host_text(bytes.fromhex(case.data_hex)))}</div>")
    path.write_text(f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Our fonts at every size from {SMALLEST_PX} to {LARGEST_PX} px</title>
<style>
{chr(10).join(rules)}
:root {{ --size: 32px; }}
body {{ margin: 0; background: #fff; }}
main {{ display: flex; flex-wrap: wrap; align-items: flex-start; gap: 4px 8px; padding: 4px 8px;
        width: {SHEET_WIDTH - 16}px; }}
.live {{{live_style}}}
.live {{ font-size: var(--size); box-sizing: content-box; padding-left: round(up, 0.625em, 1px);
         padding-right: round(up, 0.625em, 1px); width: round(up, var(--modules) * var(--size) / 16, 1px); }}
</style>
</head>
<body>
<main>
{chr(10).join(items)}
</main>
</body>
</html>
""", encoding="utf-8")


# ---------------------------------------------------------------------------
# Pictures


def photograph_sheet(browser, height, grey_pixels):
    """The top of the page as rows of grey values. Encoded for speed, Chromium filters every row
    of a PNG by the row above, which undoes as one sum down the columns."""
    browser.page("Emulation.setDeviceMetricsOverride", width=SHEET_WIDTH, height=height, deviceScaleFactor=1,
                 mobile=False)
    clip = {"x": 0, "y": 0, "width": SHEET_WIDTH, "height": height, "scale": 1}
    png = base64.b64decode(browser.page("Page.captureScreenshot", format="png", optimizeForSpeed=True,
                                        clip=clip)["data"])
    pos, data, header = 8, [], None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", png[pos + 8:pos + 21])
        elif kind == b"IDAT":
            data.append(png[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, rows, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in (2, 6):
        return grey_pixels(png)
    channels = 3 if colour == 2 else 4
    raw = numpy.frombuffer(zlib.decompress(b"".join(data)), dtype=numpy.uint8).reshape(rows, width * channels + 1)
    if (raw[:, 0] != 2).any():
        return grey_pixels(png)
    pixels = raw[:, 1:].copy()
    for y in range(1, rows):
        numpy.add(pixels[y - 1], pixels[y], out=pixels[y])
    pixels = pixels.reshape(rows, width, channels).astype(numpy.uint16)
    return ((pixels[:, :, 0] * 77 + pixels[:, :, 1] * 150 + pixels[:, :, 2] * 29) >> 8).astype(numpy.uint8)


def png_of_grey(grey):
    """An 8-bit grey PNG of rows of grey values, each row unfiltered."""
    height, width = grey.shape
    rows = numpy.zeros((height, width + 1), dtype=numpy.uint8)
    rows[:, 1:] = grey
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(rows.tobytes(), 1)) + png_chunk(b"IEND", b""))


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def cut_out(grey, box):
    """The whole pixels a box touches."""
    x0, y0 = math.floor(box["x"]), math.floor(box["y"])
    x1, y1 = math.ceil(box["x"] + box["width"]), math.ceil(box["y"] + box["height"])
    return grey[y0:min(y1, grey.shape[0]), x0:min(x1, grey.shape[1])]


# ---------------------------------------------------------------------------
# The sweep


def read(reader, picture, case):
    """None when quen_read_picture reads the result in the picture, else what it said."""
    done = subprocess.run([reader, picture, "--function", case.function, "--bytes", case.data_hex],
                          capture_output=True, text=True)
    if done.returncode == 0:
        return None
    said = [line.strip() for line in (done.stdout + done.stderr).splitlines() if line.strip()]
    if not said:
        return f"exit {done.returncode}"
    why = said[-1].split(f" does not show the barcode of {case.function}: ", 1)[-1]
    return why if len(why) <= 160 else why[:157] + "..."


def check_size(reader, face, px, pictures):
    """Reads a face's results at one size, the one that failed last first, up to the first that
    does not read."""
    with face.lock:
        first = face.hint
    for index in [first] + [i for i in range(len(face.cases)) if i != first]:
        said = read(reader, pictures[index], face.cases[index])
        with face.lock:
            face.readings += 1
            if said:
                face.failures[px] = f"{face.cases[index].example}: {said}"
                face.hint = index
        if said:
            return


def sweep(browser, barcodes, page, artefacts, reader, ink_suffix, grey_pixels, workers=WORKERS):
    """Photographs every face at every size in the browser given and reads the results (while
    the browser takes the next photograph); gives the faces, their failures filled in."""
    faces, rules, live_style = faces_of(page, barcodes, ink_suffix)
    empty = [face.family for face in faces if not face.cases]
    if empty:
        raise RuntimeError(f"the reference page sets no result that reads in {', '.join(empty)}")
    artefacts.mkdir(parents=True, exist_ok=True)
    sheet = artefacts / PAGE_FILE
    write_page(sheet, faces, rules, live_style)
    keep = artefacts / "sizes"
    shutil.rmtree(keep, ignore_errors=True)
    keep.mkdir()
    scratch = Path(tempfile.mkdtemp(prefix="quen-chromium-sizes-"))
    pictures = {}  # (face, px) -> the pictures of its results, by index
    try:
        browser.page("Emulation.setDeviceMetricsOverride", width=SHEET_WIDTH, height=100, deviceScaleFactor=1,
                     mobile=False)
        browser.open(sheet.resolve().as_uri())
        unloaded = browser.evaluate(FONTS_SCRIPT)
        if unloaded:
            raise RuntimeError(f"Chromium does not load {', '.join(unloaded)}")
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            pending = []
            for px in range(SMALLEST_PX, LARGEST_PX + 1):
                laid = browser.evaluate(SIZE_SCRIPT % px)
                if max(box["x"] + box["width"] for box in laid["boxes"]) > SHEET_WIDTH:
                    raise RuntimeError(f"at {px} px the results do not fit {SHEET_WIDTH} px")
                grey = photograph_sheet(browser, math.ceil(laid["height"]), grey_pixels)
                for box in laid["boxes"]:
                    path = scratch / f"{faces[box['face']].stem}-{px}px-{box['index'] + 1}.png"
                    path.write_bytes(png_of_grey(cut_out(grey, box)))
                    pictures.setdefault((box["face"], px), {})[box["index"]] = path
                pending += [pool.submit(check_size, reader, face, px, pictures[(f, px)])
                            for f, face in enumerate(faces)]
            for future in pending:
                future.result()
        for f, face in enumerate(faces):
            unreadable = face.unreadable_above()[-1:]
            for px in {face.smallest(), face.smallest() - 1, *unreadable} & set(range(SMALLEST_PX, LARGEST_PX + 1)):
                for path in pictures[(f, px)].values():
                    shutil.copy(path, keep / path.name)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return faces


def report(faces, artefacts, seconds):
    """Prints the table, writes the JSON; gives the problems."""
    rows = []
    print(f"chromium_sizes: smallest CSS px size at which each face reads in Chromium ({LARGEST_PX} px at most), "
          "and from which every larger size reads")
    print(f"  {'face':<30} {'px':>3} {'px/module':>9} {'from':>5}  larger sizes that do not read")
    for face in faces:
        first, steady = face.smallest(), face.steady_from()
        unreadable = face.unreadable_above()
        print(f"  {face.family:<30} {first:>3} {first / PX_PER_PIXEL_PER_MODULE:>9.4g} {steady:>5}  "
              f"{', '.join(map(str, unreadable))}")
        if unreadable:
            print(f"      at {unreadable[-1]} px: {face.failures[unreadable[-1]]}")
        rows.append({"font": face.stem, "family": face.family, "ppem": first,
                     "pixelsPerModule": first / PX_PER_PIXEL_PER_MODULE, "unreadableAbove": unreadable,
                     "everySizeFrom": steady, "results": [case.example for case in face.cases]})
    (artefacts / RESULT_FILE).write_text(
        "[\n" + ",\n".join("  " + json.dumps(row) for row in rows) + "\n]\n", encoding="utf-8")
    readings = sum(face.readings for face in faces)
    cases = sum(len(face.cases) for face in faces)
    print(f"chromium_sizes: {len(faces)} faces, {cases} results, {LARGEST_PX - SMALLEST_PX + 1} sizes, "
          f"{readings} pictures read; {artefacts / RESULT_FILE}; {seconds:.0f} s")
    problems = []
    for face in faces:
        if MUST_READ_PX in face.failures:
            problems.append(f"{face.family} does not read at {MUST_READ_PX} px in Chromium: "
                            f"{face.failures[MUST_READ_PX]}")
    return problems


def main():
    from check_reference_page import ELEMENT_SCRIPT, Browser, GlyphTables, grey_pixels, page_arguments

    build, page, reader = page_arguments(__doc__.split("\n\n")[0])
    started = time.monotonic()
    for needed in (page, reader):
        if not needed.exists():
            sys.exit(f"chromium_sizes: no {needed}")
    tables = GlyphTables(build / "fonts" / "glyphs.json")
    artefacts = build / "test-artefacts" / "reference"
    browser = Browser()
    try:
        browser.open(page.as_uri())
        barcodes = browser.evaluate(ELEMENT_SCRIPT)["barcodes"]
        faces = sweep(browser, barcodes, page, artefacts, reader, tables.ink_suffix, grey_pixels)
    finally:
        browser.close()
    problems = report(faces, artefacts, time.monotonic() - started)
    for problem in problems:
        print(f"chromium_sizes: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
