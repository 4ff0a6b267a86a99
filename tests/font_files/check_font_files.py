#!/usr/bin/python3
"""Checks our barcode font files against the drawing library's glyph tables.

For every font and its ink-spread variant, read back with fontTools:
- plain TrueType: 2048 units per em, no kerning and no layout features, so no
  application can change what a character draws, and a control program of
  its own, so that FreeType does not auto-hint it; a family name Windows
  keeps whole;
- every byte a font draws is mapped at its Windows-1252 character (the five
  undefined bytes at U+0081, U+008D, U+008F, U+0090, U+009D), and nothing else
  is mapped;
- each glyph's advance is exactly its modules, its bars are rectangles at the
  drawing's positions (narrower by the ink spread on both sides in the
  variant), at the heights the drawing's bar heights give, and it carries
  outlines beyond its bars only where it prints a digit;
- .notdef is one solid block as tall as the font's bars.

usage: check_font_files.py FONT_DIR
"""

import json
import sys
from pathlib import Path

from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

FORBIDDEN_TABLES = ("kern", "GSUB", "GPOS", "GDEF", "morx", "mort", "kerx")
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def character_of(byte):
    try:
        return ord(bytes([byte]).decode("cp1252"))
    except UnicodeDecodeError:
        return byte


def contours(glyph_set, name):
    """Each contour as its list of points (on-curve and off-curve)."""
    pen = RecordingPen()
    glyph_set[name].draw(pen)
    shapes, points = [], []
    for op, args in pen.value:
        if op == "moveTo":
            points = [args[0]]
        elif op in ("lineTo", "qCurveTo", "curveTo"):
            points.extend(a for a in args if a is not None)
        elif op in ("closePath", "endPath"):
            shapes.append(points)
            points = []
    return shapes


def rectangle_of(points):
    """(x0, y0, x1, y1) when the contour is an axis-aligned rectangle, else None."""
    xs = sorted({p[0] for p in points})
    ys = sorted({p[1] for p in points})
    if len(points) == 4 and len(xs) == 2 and len(ys) == 2:
        return xs[0], ys[0], xs[1], ys[1]
    return None


def expected_bars(tables, font, glyph, inset):
    """(x0, x1, reach) of every bar of the glyph, in font units."""
    unit = tables["moduleUnits"] // font["unitsPerModule"]
    bars, x = [], 0
    for kind, width, height in glyph["elements"]:
        if kind == "bar":
            bars.append((x * unit + inset, (x + width) * unit - inset, height))
        x += width
    return bars, x * unit


def check_font(tables, font, path, ink_spread):
    ttf = TTFont(path)
    label = path.name
    if ttf["head"].unitsPerEm != tables["unitsPerEm"]:
        fail(f"{label}: {ttf['head'].unitsPerEm} units per em")
    for table in FORBIDDEN_TABLES:
        if table in ttf:
            fail(f"{label}: has a {table} table")
    family = ttf["name"].getDebugName(1)
    expected_family = font["family"] + (tables["inkSpreadFamilySuffix"] if ink_spread else "")
    if family != expected_family:
        fail(f"{label}: family {family!r}, expected {expected_family!r}")
    if len(family) > 31:
        fail(f"{label}: family {family!r} is longer than the 31 characters Windows keeps")
    if "prep" not in ttf or not ttf["prep"].program.getBytecode():
        fail(f"{label}: no control program, so FreeType would auto-hint the bars")

    cmap = ttf.getBestCmap()
    glyph_set = ttf.getGlyphSet()
    hmtx = ttf["hmtx"]
    inset = round(tables["inkSpreadModules"] * tables["moduleUnits"] / 2) if ink_spread else 0
    drawn = {character_of(g["byte"]) for g in font["glyphs"]}
    if set(cmap) != drawn:
        fail(f"{label}: maps {sorted(set(cmap) - drawn)} it does not draw, lacks {sorted(drawn - set(cmap))}")

    # Bar heights: each reach name must always give the same span, and the
    # spans must order as the reaches do.
    spans = {}
    for glyph in font["glyphs"]:
        name = cmap.get(character_of(glyph["byte"]))
        if name is None:
            continue
        bars, advance = expected_bars(tables, font, glyph, inset)
        if hmtx[name][0] != advance:
            fail(f"{label}: byte {glyph['byte']:#04x} advances {hmtx[name][0]}, expected {advance}")
        shapes = contours(glyph_set, name)
        rects = [r for r in map(rectangle_of, shapes) if r is not None]
        rects.sort()
        others = len(shapes) - len(rects)
        found = [(r[0], r[2]) for r in rects]
        wanted = [(b[0], b[1]) for b in bars]
        if glyph["printed"].strip():
            # a printed digit is outlines of its own; a "1" may hold no curve
            if others == 0 and glyph["printed"] != "1":
                fail(f"{label}: byte {glyph['byte']:#04x} prints {glyph['printed']!r} but has no numeral outline")
            found = [f for f, r in zip(found, rects) if any(f == w for w in wanted)]
        elif others:
            fail(f"{label}: byte {glyph['byte']:#04x} has {others} outlines that are no bars")
        if found != wanted:
            fail(f"{label}: byte {glyph['byte']:#04x} bars at {found}, expected {wanted}")
            continue
        for rect, bar in zip([r for r in rects if (r[0], r[2]) in wanted], bars):
            span = (rect[1], rect[3])
            if spans.setdefault(bar[2], span) != span:
                fail(f"{label}: {bar[2]} bars span {span} and {spans[bar[2]]}")

    reach = tables["reachInSixthsFromTop"]
    for a, span_a in spans.items():
        for b, span_b in spans.items():
            linear = {"full", "guard", "add-on"}
            if (a in linear) != (b in linear):
                continue
            if (reach[a][0] < reach[b][0]) != (span_a[1] > span_b[1]):
                fail(f"{label}: the tops of {a} and {b} bars are out of order: {span_a} {span_b}")
            if (reach[a][1] > reach[b][1]) != (span_a[0] < span_b[0]):
                fail(f"{label}: the bottoms of {a} and {b} bars are out of order: {span_a} {span_b}")

    notdef = [rectangle_of(s) for s in contours(glyph_set, ".notdef")]
    tallest = max((s[1] for s in spans.values()), default=0)
    if len(notdef) != 1 or notdef[0] is None or notdef[0][0] != 0 or notdef[0][3] < tallest:
        fail(f"{label}: .notdef is not one solid block as tall as the bars: {notdef}")


def main():
    folder = Path(sys.argv[1])
    tables = json.loads((folder / "glyphs.json").read_text())
    checked = 0
    for font in tables["fonts"]:
        for ink_spread in (False, True):
            stem = font["stem"] + (tables["inkSpreadStemSuffix"] if ink_spread else "")
            for extension in ("ttf", "woff2"):
                path = folder / f"{stem}.{extension}"
                if not path.exists():
                    fail(f"{path} is missing")
                    continue
                check_font(tables, font, path, ink_spread)
                checked += 1
    print(f"{checked} font files checked, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
