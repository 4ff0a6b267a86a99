#!/usr/bin/python3
"""Our barcode fonts set by Windows' own text output (GDI), under Wine.

The host hands a result over as native 8-bit text (Windows-1252) and draws it
with the system's text output. gdi_text.exe does the same: it loads one of our
.ttf files for its own process, selects the font by its family name, draws the
result bytes with ExtTextOutW (or TextOutA) into a picture with a white margin
of 10 modules, and reports what it measured. For a table of results from the
native quen, every function of both plug-ins at least once, each set in its
font and in the font's ink-spread variant:

- gdi_text draws it (family selected, every byte has a glyph, ink drawn and
  none of it outside the text's cell);
- GDI lays the text out exactly as wide as the drawing library's glyph table
  says, at whole pixels a module;
- the ink covers the bars the glyph table says, to the pixel, and nothing
  beyond them (printed digits stay in their glyphs' cells);
- quen_read_picture reads from the picture what zbar and ZXing read from the
  drawing library's own picture of the same bytes (or, for bars no scanner
  reads, measures the same bars).

Results that set no barcode (the human-readable lines, the version) are drawn
in DejaVu Sans, every character with a glyph. Then the failures: a result
with a byte its font lacks, a family that is not there, a file that is no
font, a file that is missing; each must fail with its reason and leave no
picture.

Last, the smallest size at which GDI sets each font (and its ink-spread
variant) readably: a few results of the font's functions, a long one among
them, drawn at every size from 8 pixels per em (half a pixel a module) to 64
(4) in one Wine process, and every size up to 48 read back while it draws
(a larger one only for a font that reads at none of them). The smallest size
is the first at which every result reads; the larger sizes up to 48 that do
not read are listed with it, and the size from which every one up to 48
reads. Every font must read at 2 pixels a module. The table goes to
X64/test-artefacts/gdi/smallest-sizes.json, the pictures at each font's
smallest size to X64/test-artefacts/gdi/smallest-sizes/.

Run by wine_tests.py, or alone after the builds:
  tests/windows/gdi_fonts.py --native-quen build/release/simulator/quen --x64 build/mingw-x64
"""

import argparse
import json
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

SOURCES = Path(__file__).resolve().parents[2]
DEFAULT_FONTS = SOURCES / "build" / "release" / "fonts"
DEFAULT_READER = SOURCES / "build" / "release" / "tests" / "fonts" / "quen_read_picture"
TEXT_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
TEXT_FAMILY = "DejaVu Sans"

QUIET_ZONE_MODULES = 10
MODULES_PER_EM = 16
# GDI keeps at most this many characters of a family name (LOGFONT's face
# name): font menus show no more, documents store no more.
GDI_FACE_NAME_LENGTH = 31
# Wine now and then starts nothing at all; the whole run gets this long.
GDI_TIMEOUT = 240

# The font of each function's result, by the name the glyph table gives it;
# None for text, set in an ordinary text font.
FUNCTION_FONTS = {
    "Quen_PluginVersion": None,
    "Quen_Code128": "Code 128",
    "Quen_Code128HR": None,
    "Quen_Code128a": "Code 128",
    "Quen_Code128b": "Code 128",
    "Quen_Code128c": "Code 128",
    "Quen_I2of5": "Interleaved 2 of 5",
    "Quen_I2of5Mod10": "Interleaved 2 of 5",
    "Quen_Codabar": "Codabar",
    "Quen_Code39": "Code 39",
    "Quen_Code39Mod43": "Code 39",
    "Quen_Postnet": "POSTNET",
    "Quen_EAN8": "EAN/UPC",
    "Quen_EAN13": "EAN/UPC",
    "Quen_UPCa": "EAN/UPC",
    "Quen_MSI": "MSI",
    "Quen_UPCe": "EAN/UPC",
    "Quen_Uni_C128": "Universal",
    "Quen_Uni_C128A": "Universal",
    "Quen_Uni_C128B": "Universal",
    "Quen_Uni_C128C": "Universal",
    "Quen_Uni_UCC128": "Universal",
    "Quen_Uni_Postnet": "Universal",
    "Quen_Uni_Planet": "Universal",
    "Quen_Uni_C128HR": None,
    "Quen_Uni_C39": "Universal",
    "Quen_Uni_I2of5": "Universal",
    "Quen_Uni_MSI": "Universal",
    "Quen_Uni_Codabar": "Universal",
    "Quen_Uni_OneCode": "Universal",
    "Quen-PluginVersion": None,
    "Quen-Code128": "classic Code 128",
    "Quen-Code128a": "classic Code 128",
    "Quen-Code128b": "classic Code 128",
    "Quen-Code128c": "classic Code 128",
    "Quen-Postnet": "POSTNET",
    "Quen-I2of5": "classic Interleaved 2 of 5",
    "Quen-I2of5Mod10": "classic Interleaved 2 of 5",
    "Quen-Code39": "classic Code 39",
    "Quen-Code39Mod43": "classic Code 39",
    "Quen-Codabar": "Codabar",
    "Quen-EAN8": "EAN/UPC",
    "Quen-EAN13": "EAN/UPC",
    "Quen-UPCa": "EAN/UPC",
    "Quen-MSI": "MSI",
    "Quen-Code128HR": None,
}

# (function, parameter, pixels a module, quality in the font, quality in its
# ink-spread variant, GDI call); quality "aa" anti-aliased, "mono" not.
# Bars that are measured rather than scanned (POSTNET, PLANET, 4-state, MSI)
# are measured to the module: Wine's anti-aliasing draws the partly covered
# edge pixels of an ink-spread bar so light that the bar measures about 0.6
# modules at 2 or 3 pixels a module, so their ink-spread pictures are drawn
# without it.
CASES = [
    # The current plug-in's dedicated fonts; their results went through the
    # output filter, so Code 128 and 2 of 5 carry bytes from 0xC0 up.
    ("Quen_Code128", "Hello, World 123", 2, "aa", "mono", "wide"),  # sets B and C, filtered start, check and stop
    ("Quen_Code128", "Hello, World 123", 3, "mono", "aa", "ansi"),  # the same bytes through TextOutA
    ("Quen_Code128a", "CODE 128A", 3, "mono", "aa", "wide"),  # Start A
    ("Quen_Code128b", "Code 128b!", 2, "aa", "mono", "wide"),  # Start B, lower case
    ("Quen_Code128c", "20240607", 2, "mono", "aa", "ansi"),  # digit pairs: bytes from 0x80 up, TextOutA
    ("Quen_I2of5", "1234567890", 3, "aa", "mono", "wide"),  # one glyph a pair of digits
    ("Quen_I2of5Mod10", "123456789", 2, "mono", "aa", "wide"),  # with its check digit
    ("Quen_Codabar", "40156", 2, "aa", "mono", "wide"),  # start A, stop B
    ("Quen_Code39", "CODE 39", 2, "aa", "mono", "wide"),  # '=' prints the space
    ("Quen_Code39Mod43", "ABC-123", 3, "mono", "aa", "wide"),  # with the modulo-43 character
    ("Quen_MSI", "80523", 3, "aa", "mono", "wide"),  # measured: no scanner reads MSI
    ("Quen_Postnet", "555551237", 3, "mono", "mono", "wide"),  # tall and short bars, frame bars
    ("Quen_EAN8", "5512345", 2, "aa", "mono", "wide"),  # digits printed under the bars
    ("Quen_EAN13", "590123412345", 3, "aa", "mono", "wide"),  # number system digit left of the guard
    ("Quen_EAN13", "12345678901252495", 2, "mono", "aa", "wide"),  # 5-digit add-on, its digits above it
    ("Quen_UPCa", "0360002914512", 3, "mono", "aa", "wide"),  # 2-digit add-on, outer digits as guards
    ("Quen_UPCe", "0425261", 3, "aa", "mono", "wide"),  # six digits, UPC-E guards
    ("Quen_UPCe", "0425261452495", 2, "aa", "mono", "wide"),  # no UPC-E form: UPC-A layout, 5-digit add-on
    # The Universal font: bar-space pairs, postal and 4-state bars.
    ("Quen_Uni_C128", "Universal 128", 2, "aa", "mono", "wide"),
    ("Quen_Uni_C128A", "CODE 128A", 3, "mono", "aa", "wide"),
    ("Quen_Uni_C128B", "Code 128b", 2, "mono", "aa", "wide"),
    ("Quen_Uni_C128C", "20240607", 3, "aa", "mono", "wide"),
    ("Quen_Uni_UCC128", "0112345678901231", 2, "aa", "mono", "wide"),  # GS1-128: FNC1 after the start
    ("Quen_Uni_Postnet", "555551237", 2, "mono", "mono", "wide"),  # two postal bars a character
    ("Quen_Uni_Planet", "40123456789", 3, "aa", "mono", "wide"),
    ("Quen_Uni_C39", "CODE39|2.5|1", 2, "aa", "mono", "wide"),  # ratio 2.5: half modules
    ("Quen_Uni_I2of5", "1234567|3|1", 3, "mono", "aa", "wide"),  # ratio 3, check digit
    ("Quen_Uni_MSI", "80523|2|1", 3, "aa", "mono", "wide"),
    ("Quen_Uni_Codabar", "40156|3|C|D", 2, "mono", "aa", "wide"),  # start C, stop D
    ("Quen_Uni_OneCode", "01234567094987654321|01234567891", 3, "aa", "mono", "wide"),  # 65 4-state bars
    # The classic plug-in: no output filter, classic fonts by code, with
    # 0x8D, 0x8F and 0x90, which Windows-1252 leaves undefined.
    ("Quen-Code128", "Hello, World 123", 3, "aa", "mono", "wide"),  # Start B is 0x8F
    ("Quen-Code128", "Hello, World 123", 2, "mono", "aa", "ansi"),  # the same through TextOutA
    ("Quen-Code128a", "CODE 128A", 2, "aa", "mono", "wide"),
    ("Quen-Code128b", "Code 128b!", 3, "mono", "aa", "wide"),
    ("Quen-Code128c", "20240607", 3, "aa", "mono", "ansi"),  # Start C is 0x90
    ("Quen-I2of5", "1234567890", 2, "aa", "mono", "wide"),  # stop 0x8F
    ("Quen-I2of5Mod10", "123456789", 3, "mono", "aa", "wide"),
    ("Quen-Code39", "CODE 39", 3, "aa", "mono", "wide"),  # '!' is the start and stop
    ("Quen-Code39Mod43", "ABC-123", 2, "mono", "aa", "wide"),
    ("Quen-Codabar", "40156", 3, "mono", "aa", "wide"),
    ("Quen-MSI", "80523", 2, "aa", "mono", "wide"),
    ("Quen-Postnet", "555551237", 2, "aa", "mono", "wide"),
    ("Quen-EAN8", "5512345", 3, "mono", "aa", "wide"),
    ("Quen-EAN13", "12345678901252495", 3, "aa", "mono", "wide"),
    ("Quen-UPCa", "1234567890112", 2, "aa", "mono", "wide"),
    # Text results, set in a text font.
    ("Quen_PluginVersion", "", 2, "aa", None, "wide"),
    ("Quen_Code128HR", "Grüße 123", 2, "aa", None, "wide"),  # the printable characters: ü and ß left out
    ("Quen_Uni_C128HR", "~2020112345678901231", 2, "mono", None, "wide"),  # (01) shown
    ("Quen-PluginVersion", "", 2, "mono", None, "ansi"),
    ("Quen-Code128HR", "Hello 123", 3, "aa", None, "wide"),
]

# A classic Code 39 result keeps characters Code 39 lacks as they are; the
# font has no glyph for them.
MISSING_GLYPH_CASE = ("Quen-Code39", "A#B")

# The size sweep: a few results for each font, the long one first (the one
# most likely not to read). Each is drawn as its case above draws it
# (anti-aliased or not, GDI call), a result no case above has as its
# function's first case.
SIZE_SWEEP = [
    ("Quen_Code128b", "Set B from end to end: long Code 128, 0123456789!"),  # long: 50 symbol characters
    ("Quen_Code128", "Hello, World 123"),
    ("Quen_Code128c", "20240607"),  # TextOutA
    ("Quen_I2of5", "12345678901234567890123456789012"),  # long: 16 pairs
    ("Quen_I2of5", "1234567890"),
    ("Quen_I2of5Mod10", "123456789"),
    ("Quen_Codabar", "0123456789-$:/.+0123456789"),  # long: every character
    ("Quen_Codabar", "40156"),
    ("Quen_Codabar", "31117013206375"),
    ("Quen_Code39", "LONG CODE 39 SYMBOL 0123456789-. $/+%"),  # long: every kind of character
    ("Quen_Code39", "CODE 39"),
    ("Quen_Code39Mod43", "ABC-123"),
    ("Quen_MSI", "01234567890123456789"),  # long: 20 digits
    ("Quen_MSI", "80523"),
    ("Quen_MSI", "1234567"),
    ("Quen_Postnet", "55555123712"),  # long: delivery point, 11 digits
    ("Quen_Postnet", "555551237"),
    ("Quen_Postnet", "55555"),
    ("Quen_EAN13", "12345678901252495"),  # long: 5-digit add-on
    ("Quen_UPCa", "0360002914512"),  # 2-digit add-on
    ("Quen_EAN8", "5512345"),
    ("Quen_UPCe", "0425261"),
    ("Quen_Uni_C128", "Universal Code 128, a long one: 0123456789"),  # long: a byte a bar and space
    ("Quen_Uni_C39", "CODE39|2.5|1"),  # half modules
    ("Quen_Uni_Planet", "40123456789"),
    ("Quen_Uni_OneCode", "01234567094987654321|01234567891"),  # 65 4-state bars
    ("Quen-Code128b", "Set B from end to end: long Code 128, 0123456789!"),  # long
    ("Quen-Code128", "Hello, World 123"),
    ("Quen-Code128c", "20240607"),  # TextOutA, Start C is 0x90
    ("Quen-I2of5", "12345678901234567890123456789012"),  # long
    ("Quen-I2of5", "1234567890"),
    ("Quen-I2of5Mod10", "123456789"),
    ("Quen-Code39", "LONG CODE 39 SYMBOL 0123456789-. $/+%"),  # long
    ("Quen-Code39", "CODE 39"),
    ("Quen-Code39Mod43", "ABC-123"),
]
SWEEP_SIZES = range(8, 65)  # pixels per em: half a pixel a module to 4
STEADY_UP_TO = 48  # above a font's smallest size, every size up to this should read too
REQUIRED_SIZE = 32  # 2 pixels a module: every font reads at it
NOT_READ = "not read"  # a size of the sweep that was drawn but not read back
# Pictures read back at the same time, while gdi_text draws; 2 cores.
READERS = 2


@dataclass
class Font:
    name: str
    family: str
    path: Path
    units_per_module: int
    glyphs: dict  # byte -> (elements, printed text)
    lowest_sixth: int  # 7 when some bar reaches below the others (EAN/UPC), else 6


@dataclass
class Picture:
    label: str
    function: str
    result: bytes
    font: Font | None
    family: str
    path: Path  # the font file
    pixels_per_module: int
    quality: str
    method: str
    bmp: Path

    @property
    def pixels_per_em(self):
        return round(self.pixels_per_module * MODULES_PER_EM)


# ---------------------------------------------------------------- fonts

def load_fonts(folder):
    """Every font of the glyph table, and its ink-spread variant, by name."""
    table = json.loads((folder / "glyphs.json").read_text())
    fonts = {}
    for entry in table["fonts"]:
        glyphs = {g["byte"]: (g["elements"], g["printed"]) for g in entry["glyphs"]}
        reach = table["reachInSixthsFromTop"]
        lowest = max(reach[height][1] for elements, _ in glyphs.values() for _, _, height in elements)
        for suffix in ("", "spread"):
            family = entry["family"] + (table["inkSpreadFamilySuffix"] if suffix else "")
            stem = entry["stem"] + (table["inkSpreadStemSuffix"] if suffix else "")
            fonts[(entry["name"], suffix)] = Font(entry["name"], family, folder / f"{stem}.ttf",
                                                  entry["unitsPerModule"], glyphs, lowest)
    return table, fonts


LINEAR_HEIGHTS = {"full", "guard", "add-on"}


def bar_span(table, font, height):
    """Bottom and top of a bar above the base line, in modules: linear bars
    in sixths of the linear bar height, lifted by a sixth where guards reach
    below the others; postal and 4-state bars in sixths of their band."""
    top, bottom = table["reachInSixthsFromTop"][height]
    if height in LINEAR_HEIGHTS:
        sixth, lowest = table["linearBarModules"] / 6, font.lowest_sixth
    else:
        sixth, lowest = table["postalBarModules"] / 6, 6
    return (lowest - bottom) * sixth, (lowest - top) * sixth


def layout(table, font, result):
    """Width in modules; the bars' box and the box the ink may take, both
    (left, bottom, right, top) in modules from the pen's start on the base
    line; None for a box with nothing in it."""
    x = 0.0
    bars = None
    allowed = None
    for byte in result:
        elements, printed = font.glyphs[byte]
        start = x
        for kind, width, height in elements:
            w = width / font.units_per_module
            if kind == "bar":
                bottom, top = bar_span(table, font, height)
                bars = union(bars, (x, bottom, x + w, top))
            x += w
        if printed:
            # Printed digits: anywhere in their own glyph's cell, between the
            # base line and the top of the tallest bars.
            allowed = union(allowed, (start, 0, x, font.lowest_sixth * table["linearBarModules"] / 6))
    return x, bars, union(allowed, bars)


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


# ---------------------------------------------------------------- runs

def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def native_result(native_quen, function, parameter, font):
    """The bytes the host receives: the codes for a barcode, the printed
    text (a number for the current version function) for text results."""
    if font is None:
        r = subprocess.run([native_quen, function, parameter], capture_output=True, timeout=60)
        return r.returncode, r.stdout.decode("utf-8").rstrip("\n").encode("cp1252")
    r = subprocess.run([native_quen, function, parameter, "--codes"], capture_output=True, text=True, timeout=60)
    return r.returncode, bytes(int(code) for code in r.stdout.split())


def case_line(p):
    return "\t".join([windows_path(p.path), p.family, str(p.pixels_per_em), p.quality,
                      p.method, windows_path(p.bmp), p.result.hex().upper()])


def run_gdi_text(wine, gdi_text, pictures, scratch, name):
    listing = scratch / f"{name}.txt"
    listing.write_text("".join(case_line(p) + "\n" for p in pictures), encoding="utf-8")
    r = wine.run([str(gdi_text), "--cases", windows_path(listing)], timeout=GDI_TIMEOUT)
    if r.returncode != 0 and not r.stdout and not r.stderr:
        print(f"note: Wine ran nothing for gdi_text ({name}, exit {r.returncode}); trying again")
        r = wine.run([str(gdi_text), "--cases", windows_path(listing)], timeout=GDI_TIMEOUT)
    return r, r.stdout.decode("utf-8", "replace").splitlines()


def line_of(lines, p):
    """What gdi_text said of a picture: ("ok", measures) or ("fail", why)."""
    out = windows_path(p.bmp)
    for line in lines:
        for status, lead in (("ok", f"ok {out} "), ("fail", f"fail {out}: ")):
            if line.startswith(lead):
                return status, line[len(lead):]
    return "missing", "no line for this case"


OK_LINE = re.compile(r"picture (\d+)x(\d+) advance (\d+) baseline (\d+) ink (\d+) (\d+) (\d+) (\d+) pixels (\d+)$")


def check_geometry(check, table, p, measured):
    """The text's advance and its ink against the glyph table."""
    width, height, advance, baseline, left, top, right, bottom, _ = (int(v) for v in measured.groups())
    ppm = p.pixels_per_module
    modules, bars, allowed = layout(table, p.font, p.result)
    quiet = (width - advance) // 2
    check(width - advance == 2 * QUIET_ZONE_MODULES * ppm,
          f"{p.label}: a margin of {QUIET_ZONE_MODULES} modules left and right of the text ({width}x{height})")
    check(advance == round(modules * ppm),
          f"{p.label}: GDI lays the text out {advance} pixels wide, the glyph table {modules} modules"
          f" = {modules * ppm:g} pixels")
    # Edges in pixels: the bars' box must be inked, to half a pixel (an
    # ink-spread bar edge may fall inside a pixel), and nothing beyond the
    # box the ink may take.
    spread = table["inkSpreadModules"] * ppm if p.family.endswith(table["inkSpreadFamilySuffix"]) else 0
    ink = (left - quiet, baseline - bottom, right - quiet, baseline - top)
    inner = tuple(v * ppm for v in bars)
    outer = tuple(v * ppm for v in allowed)
    slack = 0.5 + spread
    fits = (outer[0] - slack <= ink[0] <= inner[0] + slack and outer[1] - 0.5 <= ink[1] <= inner[1] + 0.5 and
            inner[2] - slack <= ink[2] <= outer[2] + slack and inner[3] - 0.5 <= ink[3] <= outer[3] + 0.5)
    check(fits, f"{p.label}: ink (left, bottom, right, top) {ink} pixels from the pen on the base line, bars"
                f" {inner}, allowed {outer}")


def as_png(p):
    png = p.bmp.with_suffix(".png")
    subprocess.run(["convert", str(p.bmp), str(png)], check=True, timeout=60)
    return png


def read_failure(reader, p, png):
    """None when quen_read_picture reads the picture as it should, else why not."""
    r = subprocess.run([str(reader), str(png), "--function", p.function, "--bytes", p.result.hex().upper()],
                       capture_output=True, text=True, timeout=120)
    if r.returncode == 0:
        return None
    return f"quen_read_picture exit {r.returncode}: {r.stdout.strip()} {r.stderr.strip()}"


def read_back(check, reader, p, png):
    failure = read_failure(reader, p, png)
    check(failure is None, f"{p.label}: {failure}")


def check_family_names(check, fonts):
    """Every family as GDI keeps it: whole, and no two the same."""
    seen = {}
    for font in fonts.values():
        face = font.family[:GDI_FACE_NAME_LENGTH]
        check(len(font.family) <= GDI_FACE_NAME_LENGTH,
              f"family \"{font.family}\" has {len(font.family)} characters: Windows keeps {GDI_FACE_NAME_LENGTH},"
              f" \"{face}\"")
        check(face.lower() not in seen,
              f"families \"{font.family}\" and \"{seen.get(face.lower())}\" are the same to Windows: \"{face}\"")
        seen.setdefault(face.lower(), font.family)


def plan(native_quen, table, fonts, artefacts, check):
    pictures = []
    for number, (function, parameter, ppm, quality, spread_quality, method) in enumerate(CASES, 1):
        name = FUNCTION_FONTS[function]
        status, result = native_result(native_quen, function, parameter, fonts.get((name, "")) if name else None)
        if not check(status == 0 and result, f"quen {function} {parameter!r}: exit {status}, {len(result)} bytes"):
            continue
        stem = f"{number:02d}-{function}"
        if name is None:
            pictures.append(Picture(f"{function}({parameter!r}) in {TEXT_FAMILY}", function, result, None,
                                    TEXT_FAMILY, TEXT_FONT, ppm, quality, method, artefacts / f"{stem}.bmp"))
            continue
        for suffix, q in (("", quality), ("spread", spread_quality)):
            font = fonts[(name, suffix)]
            label = f"{function}({parameter!r}) in {font.family}, {ppm} px a module, {q}, {method}"
            pictures.append(Picture(label, function, result, font, font.family, font.path, ppm, q, method,
                                    artefacts / f"{stem}{'-ink-spread' if suffix else ''}.bmp"))
    return pictures


def check_pictures(check, wine, gdi_text, reader, table, pictures, scratch):
    r, lines = run_gdi_text(wine, gdi_text, pictures, scratch, "cases")
    check(r.returncode == 0, f"gdi_text drew every case (exit {r.returncode}):"
                             f" {r.stderr.decode('utf-8', 'replace').strip()}")
    drawn = 0
    for p in pictures:
        status, rest = line_of(lines, p)
        measured = OK_LINE.match(rest) if status == "ok" else None
        if not check(measured is not None and p.bmp.is_file(), f"{p.label}: gdi_text {status}: {rest}"):
            continue
        drawn += 1
        png = as_png(p)
        if p.font is not None:
            check_geometry(check, table, p, measured)
            read_back(check, reader, p, png)
    return drawn


def check_failures(check, wine, gdi_text, native_quen, fonts, artefacts, scratch):
    """Cases that must fail, each with its reason, and leave no picture."""
    function, parameter = MISSING_GLYPH_CASE
    name = FUNCTION_FONTS[function]
    font = fonts[(name, "")]
    _, result = native_result(native_quen, function, parameter, font)
    lacking = [i for i, byte in enumerate(result) if byte not in font.glyphs]
    if not check(lacking, f"quen {function} {parameter!r} gives a byte {font.family} lacks: {result.hex()}"):
        return
    at = lacking[0]
    lacked = f"byte 0x{result[at]:02X} at {at} (U+{ord(bytes([result[at]]).decode('cp1252')):04X}) has no glyph"

    def bad(label, family, path, data):
        return Picture(label, function, data, font, family, path, 2, "aa", "wide", artefacts / f"fail-{label}.bmp")

    # (the case, what its line must say)
    failing = [
        (bad("missing-glyph", font.family, font.path, result), lacked),
        (bad("no-such-family", "Quenlix No Such Font", font.path, result), 'family "Quenlix No Such Font" not selected'),
        (bad("not-a-font", font.family, font.path.parent / "glyphs.json", result), "cannot be loaded"),
        (bad("no-file", font.family, font.path.parent / "no-such-font.ttf", result), "not found"),
    ]
    r, lines = run_gdi_text(wine, gdi_text, [p for p, _ in failing], scratch, "failing")
    check(r.returncode == 1, f"gdi_text exits 1 when a case fails (exit {r.returncode})")
    for p, reason in failing:
        status, rest = line_of(lines, p)
        check(status == "fail" and reason in rest, f"{p.bmp.name}: gdi_text {status}: {rest!r}, expected {reason!r}")
        check(not p.bmp.exists(), f"{p.bmp.name}: no picture written")
    # Alone on the command line: a message and exit status 1.
    p = failing[0][0]
    r = wine.run([str(gdi_text), windows_path(p.path), p.family, "32", windows_path(p.bmp), p.result.hex()])
    stderr = r.stderr.decode("utf-8", "replace")
    check(r.returncode == 1 and lacked in stderr and not p.bmp.exists(),
          f"gdi_text alone, a byte the font lacks: exit {r.returncode}, {stderr.strip()!r}")


def check_gdi_fonts(check, wine, gdi_text, native_quen, fonts_folder, reader, artefacts):
    """The whole section; check(condition, what) records a failure."""
    started = time.monotonic()
    fonts_folder = Path(fonts_folder).resolve()
    if not check(Path(gdi_text).is_file(), f"{gdi_text} exists") or \
            not check((fonts_folder / "glyphs.json").is_file(), f"fonts built in {fonts_folder}") or \
            not check(Path(reader).is_file(), f"{reader} exists"):
        return
    shutil.rmtree(artefacts, ignore_errors=True)
    artefacts.mkdir(parents=True)
    table, fonts = load_fonts(fonts_folder)
    check(set(FUNCTION_FONTS) == set(current_functions() + classic_functions()),
          "the table knows every function of both plug-ins")
    check({c[0] for c in CASES} == set(FUNCTION_FONTS), "every function of both plug-ins has a case")
    check({(FUNCTION_FONTS[c[0]], s) for c in CASES for s in ("", "spread") if FUNCTION_FONTS[c[0]]} == set(fonts),
          "every font and its ink-spread variant has a case")
    check_family_names(check, fonts)
    with tempfile.TemporaryDirectory() as scratch:
        pictures = plan(native_quen, table, fonts, artefacts, check)
        drawn = check_pictures(check, wine, gdi_text, reader, table, pictures, Path(scratch))
        check_failures(check, wine, gdi_text, native_quen, fonts, artefacts, Path(scratch))
        print(f"ok: GDI drew {drawn} of {len(pictures)} pictures in our fonts under Wine, read back;"
              f" pictures in {artefacts} ({time.monotonic() - started:.0f} s)")
        check_smallest_sizes(check, wine, gdi_text, native_quen, reader, fonts, artefacts, Path(scratch))


# ---------------------------------------------------------------- smallest sizes

def sweep_case(function, parameter):
    """The case above that draws this result, else its function's first."""
    return next((c for c in CASES if c[:2] == (function, parameter)), None) or \
        next(c for c in CASES if c[0] == function)


def plan_sweep(check, native_quen, fonts, folder):
    """Every sweep result in its font and the font's ink-spread variant at
    every size, by face (font name, variant), then size."""
    check({FUNCTION_FONTS[f] for f, _ in SIZE_SWEEP} == {name for name, _ in fonts},
          "the size sweep has results in every font")
    results = []
    for function, parameter in SIZE_SWEEP:
        status, result = native_result(native_quen, function, parameter, FUNCTION_FONTS[function])
        if check(status == 0 and result, f"quen {function} {parameter!r}: exit {status}, {len(result)} bytes"):
            results.append((function, parameter, result))
    faces = {}
    for (name, suffix), font in fonts.items():
        sizes = faces.setdefault((name, suffix), {})
        for number, (function, parameter, result) in enumerate(r for r in results if FUNCTION_FONTS[r[0]] == name):
            _, _, _, quality, spread_quality, method = sweep_case(function, parameter)
            q = spread_quality if suffix else quality
            for ppem in SWEEP_SIZES:
                label = f"{function}({parameter!r}) in {font.family}, {ppem} pixels per em, {q}, {method}"
                bmp = folder / f"{font.path.stem}-{number}-{ppem}.bmp"
                sizes.setdefault(ppem, []).append(Picture(label, function, result, font, font.family, font.path,
                                                          ppem / MODULES_PER_EM, q, method, bmp))
    return faces


def bmp_as_grey_png(bmp):
    """gdi_text's 24-bit BMP as an 8-bit grey PNG, grey as gdi_text measures
    it; the BMP is removed. (convert takes twice as long as reading.)"""
    data = bmp.read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24 or height <= 0:
        raise ValueError(f"{bmp}: not a bottom-up 24-bit BMP")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        b, g, r = row[0::3], row[1::3], row[2::3]
        grey = b if b == g == r else bytes((blue + green + red) // 3 for blue, green, red in zip(b, g, r))
        rows.append(b"\0" + grey)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = bmp.with_suffix(".png")
    png.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))
    bmp.unlink()
    return png


def first_unreadable(reader, pictures, said):
    """Why the first of a face's pictures at one size does not read, or None;
    said: what gdi_text said of each picture."""
    for p, (status, rest) in zip(pictures, said):
        if status != "ok":
            return f"{p.label}: gdi_text {status}: {rest}"
        if failure := read_failure(reader, p, bmp_as_grey_png(p.bmp)):
            return f"{p.label}: {failure}"
    return None


def read_as_drawn(gdi, out, groups, read):
    """Hands each group of pictures to read(group, what gdi_text said of each)
    as soon as gdi_text has drawn the group's last picture (it writes a line
    a case, in order, to out); returns what read() returned."""
    deadline = time.monotonic() + GDI_TIMEOUT
    handed = []
    first = 0  # the line of the next group's first picture
    while len(handed) < len(groups):
        running = gdi.poll() is None
        if running and time.monotonic() > deadline:
            gdi.kill()
            running = False
        lines = out.read_text(encoding="utf-8", errors="replace").split("\n")[:-1]
        while len(handed) < len(groups) and (not running or first + len(groups[len(handed)]) <= len(lines)):
            group = groups[len(handed)]
            handed.append(read(group, [line_of(lines[first + i:first + i + 1], p) for i, p in enumerate(group)]))
            first += len(group)
        if running:
            time.sleep(0.2)
    gdi.wait()
    return handed


def draw_and_read(wine, gdi_text, reader, groups, read_now, scratch):
    """Draws every group's pictures in one gdi_text run and reads back each
    group read_now(group) picks while the others are drawn. Returns, for each
    group, what gdi_text said of its pictures and why it does not read (None:
    it reads; NOT_READ: not read yet), then gdi_text's exit status and its
    error output."""
    listing = scratch / "sizes.txt"
    listing.write_text("".join(case_line(p) + "\n" for group in groups for p in group), encoding="utf-8")
    for attempt in (1, 2):
        out, err = scratch / f"sizes-{attempt}.out", scratch / f"sizes-{attempt}.err"
        # Output through files, not pipes: the services Wine starts keep
        # inherited pipes open after the program ends.
        with open(out, "wb") as o, open(err, "wb") as e:
            gdi = subprocess.Popen(["wine", str(gdi_text), "--cases", windows_path(listing)], env=wine.env,
                                   stdout=o, stderr=e)
        with ThreadPoolExecutor(READERS) as pool:
            def read(group, said):
                return said, pool.submit(first_unreadable, reader, group, said) if read_now(group) else None
            handed = read_as_drawn(gdi, out, groups, read)
            drawn = [(said, verdict.result() if verdict else NOT_READ) for said, verdict in handed]
        errors = err.read_text(encoding="utf-8", errors="replace")
        if gdi.returncode != 0 and out.stat().st_size == 0 and not errors and attempt == 1:
            print(f"note: Wine ran nothing for gdi_text (sizes, exit {gdi.returncode}); trying again")
            continue
        return drawn, gdi.returncode, errors


@dataclass
class SmallestSize:
    font: Font
    ppem: int | None  # the smallest size at which every result reads; None: none does
    unreadable: dict  # size -> why, for every size read that does not read
    steady: int | None  # the smallest size from which every size up to STEADY_UP_TO reads

    def unreadable_above(self):
        return [u for u in self.unreadable if self.ppem is not None and u > self.ppem]


def smallest_size(font, why):
    """From why each size does not read (None: it reads; NOT_READ: not read)."""
    readable = [ppem for ppem, failure in why.items() if failure is None]
    unreadable = {ppem: failure for ppem, failure in why.items() if failure not in (None, NOT_READ)}
    steady = [ppem for ppem in readable if ppem <= STEADY_UP_TO and
              not any(ppem <= u <= STEADY_UP_TO for u in unreadable)]
    return SmallestSize(font, readable[0] if readable else None, unreadable, steady[0] if steady else None)


def print_sizes(sizes):
    print(f"{'font':<27} {'family':<29} {'ppem':>4} {'px/module':>9} {'steady':>6}  sizes above that do not read")
    for s in sizes:
        ppem, per_module = ("-", "-") if s.ppem is None else (s.ppem, f"{s.ppem / MODULES_PER_EM:g}")
        print(f"{s.font.name:<27} {s.font.family:<29} {ppem:>4} {per_module:>9} {s.steady or '-':>6} "
              f" {' '.join(map(str, s.unreadable_above()))}")
    print(f"(steady: the smallest size from which every size up to {STEADY_UP_TO} reads)")


def check_smallest_sizes(check, wine, gdi_text, native_quen, reader, fonts, artefacts, scratch):
    started = time.monotonic()
    folder = scratch / "sizes"
    folder.mkdir()
    faces = plan_sweep(check, native_quen, fonts, folder)
    groups = [(face, ppem) for face, sizes in faces.items() for ppem in sizes]
    # Every size up to STEADY_UP_TO is read as it is drawn; a larger one
    # only for a font that reads at none of them, up to the first that
    # reads. gdi_text fails a case it cannot draw cleanly: that size does
    # not read.
    drawn, status, errors = draw_and_read(wine, gdi_text, reader, [faces[f][s] for f, s in groups],
                                          lambda group: group[0].pixels_per_em <= STEADY_UP_TO, scratch)
    why = {}
    for (face, ppem), (said, failure) in zip(groups, drawn):
        if failure is NOT_READ and not any(why[face, smaller] is None for smaller in faces[face] if smaller < ppem):
            failure = first_unreadable(reader, faces[face][ppem], said)
        why[face, ppem] = failure
    results = [smallest_size(fonts[face], {ppem: why[face, ppem] for ppem in sizes}) for face, sizes in faces.items()]
    print_sizes(results)

    shown = artefacts / "smallest-sizes"
    shown.mkdir()
    for s, (face, sizes) in zip(results, faces.items()):
        for p in sizes.get(s.ppem, []):
            shutil.copy(p.bmp.with_suffix(".png"), shown / p.bmp.with_suffix(".png").name)
        check(why[face, REQUIRED_SIZE] is None,
              f"{s.font.family} does not read at {REQUIRED_SIZE / MODULES_PER_EM:g} pixels a module"
              f" ({REQUIRED_SIZE} pixels per em): {why[face, REQUIRED_SIZE]}")
    table = [{"font": s.font.name, "family": s.font.family, "ppem": s.ppem,
              "pixelsPerModule": None if s.ppem is None else s.ppem / MODULES_PER_EM,
              "steadyFrom": s.steady, "unreadableAbove": s.unreadable_above()} for s in results]
    (artefacts / "smallest-sizes.json").write_text(json.dumps(table, indent=2) + "\n")
    pictures = sum(len(p) for sizes in faces.values() for p in sizes.values())
    undrawn = f", {len(errors.splitlines())} not drawn" if status else ""
    print(f"ok: smallest sizes of {len(results)} faces from {pictures} pictures (gdi_text exit {status}{undrawn})"
          f" in {artefacts / 'smallest-sizes.json'} ({time.monotonic() - started:.0f} s)")


def string_table_functions(inc, first, last):
    pattern = re.compile(r'^QUEN_STRING\((\d+), "(.*)"\)$')
    names = []
    for line in (SOURCES / inc).read_text().splitlines():
        m = pattern.match(line)
        if m and first <= int(m.group(1)) <= last:
            names.append(m.group(2).split("(")[0])
    return names


def current_functions():
    return string_table_functions("host/string_table.inc", 50, 79)


def classic_functions():
    return string_table_functions("classic/string_table.inc", 144, 159)


# ---------------------------------------------------------------- alone

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native-quen", required=True)
    parser.add_argument("--x64", required=True, type=Path)
    parser.add_argument("--fonts", type=Path, default=DEFAULT_FONTS)
    parser.add_argument("--reader", type=Path, default=DEFAULT_READER)
    parser.add_argument("--gdi-text", type=Path, help="default: X64/bin/gdi_text.exe")
    args = parser.parse_args()
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import wine_tests

    x64 = args.x64.resolve()
    wine = wine_tests.Wine(x64, "")
    if not (x64 / "wineprefix").is_dir():
        wine.fresh_prefix()
    else:
        wine.start_server()
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print(f"FAIL: {what}", flush=True)
        return condition

    try:
        check_gdi_fonts(check, wine, args.gdi_text or x64 / "bin" / "gdi_text.exe", args.native_quen, args.fonts,
                        args.reader, x64 / "test-artefacts" / "gdi")
    finally:
        wine.stop_server()
    print(f"GDI font checks: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
