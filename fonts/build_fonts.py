#!/usr/bin/python3
"""Builds our barcode fonts from the drawing library's glyph tables.

usage: build_fonts.py GLYPHS.json NUMERALS.ttf NUMERALS-LICENCE.txt OUTPUT_DIR

GLYPHS.json is what quen_export_glyphs writes:
  unitsPerEm, moduleUnits           font units per em and per module
  linearBarModules, postalBarModules the height of linear and of postal bars
  inkSpreadModules                  how much narrower bars are in the ink-spread
                                    variants (and spaces wider)
  reachInSixthsFromTop              height name -> [top, bottom], in sixths of
                                    the bar height from its top; guards and
                                    add-ons reach a sixth below it
  fonts[]                           name, family, stem, unitsPerModule and
                                    glyphs[]: byte (as the host receives it),
                                    elements [kind, width in the font's
                                    units, height] and the digit printed

For every font it writes STEM.ttf and STEM.woff2, and the ink-spread variant
STEM + inkSpreadStemSuffix, to OUTPUT_DIR, with the numerals' licence beside
them. Each character is mapped at the Unicode character its byte stands for
in Windows-1252 (the five bytes that code page leaves undefined at U+0081,
U+008D, U+008F, U+0090 and U+009D). Glyphs are plain rectangles, exactly as
wide as their modules, with no kerning and no layout features; printed digits
are the numerals of the given font. A character a font lacks draws .notdef, a
solid block that breaks the symbol.
"""

import json
import shutil
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.roundingPen import RoundingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.misc.timeTools import timestampFromString
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram

VERSION = "7.0.3"
RELEASED = "Thu Dec 17 00:00:00 2026"  # the fonts' own date, so that builds are reproducible
VENDOR = "QUEN"
COPYRIGHT = "Copyright 2026 Quenlix. Numerals from DejaVu Sans Mono: Copyright (c) 2003 by Bitstream, Inc."
LICENCE = (
    "Free to use, embed and redistribute with the Quenlix plug-ins. The printed numerals come from "
    "DejaVu Sans Mono (Bitstream Vera licence, DejaVu changes in the public domain): see "
    "LICENCE-numerals.txt beside this font."
)

NOTDEF_MODULES = 8        # width of the solid block a missing character draws
DIGIT_BAND_MODULES = 8    # the line of printed EAN/UPC digits under the bars
DIGIT_HEIGHT_MODULES = 6  # height of a printed numeral
DIGIT_BASE_MODULES = 1    # its base line above the band's bottom


def character_of(byte):
    """The Unicode character a native host byte stands for."""
    try:
        return ord(bytes([byte]).decode("cp1252"))
    except UnicodeDecodeError:
        return byte  # 0x81, 0x8D, 0x8F, 0x90, 0x9D


class Geometry:
    """Where bars and digits go, in font units."""

    def __init__(self, tables, font):
        self.module = tables["moduleUnits"]
        self.unit = self.module // font["unitsPerModule"]
        self.reach = {name: tuple(r) for name, r in tables["reachInSixthsFromTop"].items()}
        self.linear = tables["linearBarModules"] * self.module
        self.postal = tables["postalBarModules"] * self.module
        bars = [e for g in font["glyphs"] for e in g["elements"] if e[0] == "bar"]
        # The lowest reach among the font's bars sits on the base line.
        self.lowest = max([6] + [self.reach[e[2]][1] for e in bars if self.is_linear(e[2])])
        # The top of the font's tallest bar.
        self.highest = max(self.bar_span(e[2])[1] for e in bars)

    @staticmethod
    def is_linear(height):
        return height in ("full", "guard", "add-on")

    def bar_span(self, height):
        """Bottom and top of a bar, from the base line."""
        top, bottom = self.reach[height]
        if self.is_linear(height):
            sixth = self.linear / 6
            return round((self.lowest - bottom) * sixth), round((self.lowest - top) * sixth)
        sixth = self.postal / 6
        return round((6 - bottom) * sixth), round((6 - top) * sixth)

    def top(self):
        return self.highest


class Numerals:
    """Digit outlines taken from a text font, scaled to the printed height."""

    def __init__(self, path, module):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        cmap = self.font.getBestCmap()
        self.names = {str(d): cmap[ord(str(d))] for d in range(10)}
        zero = self.glyphs[self.names["0"]]
        bounds = self._bounds(self.names["0"])
        self.scale = DIGIT_HEIGHT_MODULES * module / (bounds[3] - bounds[1])
        self.module = module
        del zero

    def _bounds(self, name):
        from fontTools.pens.boundsPen import BoundsPen
        pen = BoundsPen(self.glyphs)
        self.glyphs[name].draw(pen)
        return pen.bounds

    def draw(self, pen, digit, centre_x, base_y):
        """Draws the digit centred at centre_x, its base line at base_y."""
        name = self.names[digit]
        x0, _, x1, _ = self._bounds(name)
        dx = centre_x - (x0 + x1) / 2 * self.scale
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(recording)
        recording.replay(TransformPen(RoundingPen(pen), (self.scale, 0, 0, self.scale, dx, base_y)))


def rectangle(pen, x0, y0, x1, y1):
    """A clockwise rectangle, as TrueType wants outer contours."""
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def build_glyph(glyph, geometry, numerals, inset):
    """The outline and advance of one character; inset narrows each bar on both sides."""
    pen = TTGlyphPen(None)
    x = 0
    lowest_bar = None
    highest_bar = None
    for kind, width, height in glyph["elements"]:
        w = width * geometry.unit
        if kind == "bar":
            bottom, top = geometry.bar_span(height)
            rectangle(pen, x + inset, bottom, x + w - inset, top)
            lowest_bar = bottom if lowest_bar is None else min(lowest_bar, bottom)
            highest_bar = top if highest_bar is None else max(highest_bar, top)
        x += w
    digit = glyph["printed"].strip()
    if digit:
        module = geometry.module
        if any(e[2] == "add-on" for e in glyph["elements"] if e[0] == "bar"):
            base = highest_bar + DIGIT_BASE_MODULES * module  # above an add-on's bars
        else:
            base = DIGIT_BASE_MODULES * module  # in the band under the bars
        numerals.draw(pen, digit, x / 2, base)
    return pen.glyph(), x


def notdef(geometry):
    pen = TTGlyphPen(None)
    width = NOTDEF_MODULES * geometry.module
    rectangle(pen, 0, 0, width, geometry.top())
    return pen.glyph(), width


def plain_rendering_program():
    """A control program that turns on dropout control and nothing else.

    A TrueType font without any instructions is auto-hinted by FreeType (and
    so by Wine's GDI and by browsers on Linux), which moves bar edges by a
    pixel; with a program of its own it is drawn as its outlines are.
    """
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    # PUSHW 511, SCANCTRL: dropout control at every size; PUSHB 4, SCANTYPE
    prep.program.fromBytecode(bytes([0xB8, 0x01, 0xFF, 0x85, 0xB0, 0x04, 0x8D]))
    return prep


def build_font(tables, font, numerals, ink_spread):
    geometry = Geometry(tables, font)
    inset = round(tables["inkSpreadModules"] * tables["moduleUnits"] / 2) if ink_spread else 0
    family = font["family"] + (tables["inkSpreadFamilySuffix"] if ink_spread else "")

    names = [".notdef"]
    glyphs = {}
    advances = {}
    cmap = {}
    glyphs[".notdef"], advances[".notdef"] = notdef(geometry)
    for glyph in font["glyphs"]:
        name = "byte%02X" % glyph["byte"]
        names.append(name)
        glyphs[name], advances[name] = build_glyph(glyph, geometry, numerals, inset)
        cmap[character_of(glyph["byte"])] = name

    builder = FontBuilder(tables["unitsPerEm"], isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name in names:
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (advances[name], getattr(g, "xMin", 0) if g.numberOfContours else 0)
    builder.setupHorizontalMetrics(metrics)

    ascent = max(geometry.top(), max((getattr(glyf[n], "yMax", 0) for n in names), default=0))
    builder.setupHorizontalHeader(ascent=ascent, descent=0, lineGap=0)
    ps_name = family.replace(" ", "") + "-Regular"
    builder.setupNameTable({
        "copyright": COPYRIGHT,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{VENDOR}: {family}: {VERSION}",
        "fullName": family,
        "version": f"Version {VERSION}",
        "psName": ps_name,
        "manufacturer": "Quenlix",
        "description": f"Barcode font for the results of the Quenlix plug-ins ({font['name']}). "
                       f"A module is 1/16 em.",
        "licenseDescription": LICENCE,
    })
    builder.setupOS2(
        achVendID=VENDOR, fsType=0, usWeightClass=400,
        sTypoAscender=ascent, sTypoDescender=0, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=0,
        sxHeight=0, sCapHeight=ascent,
        fsSelection=0x40,  # regular
    )
    builder.setupPost(isFixedPitch=0)
    builder.font["prep"] = plain_rendering_program()
    builder.font["maxp"].maxStackElements = max(builder.font["maxp"].maxStackElements, 1)
    released = timestampFromString(RELEASED)
    builder.setupHead(unitsPerEm=tables["unitsPerEm"], fontRevision=float(VERSION.rsplit(".", 1)[0]),
                      created=released, modified=released)
    return builder.font, font["stem"] + (tables["inkSpreadStemSuffix"] if ink_spread else "")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[1])
    tables = json.loads(Path(sys.argv[1]).read_text())
    numerals = Numerals(sys.argv[2], tables["moduleUnits"])
    out = Path(sys.argv[4])
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(sys.argv[3], out / "LICENCE-numerals.txt")
    for font in tables["fonts"]:
        for ink_spread in (False, True):
            ttf, stem = build_font(tables, font, numerals, ink_spread)
            ttf.save(out / f"{stem}.ttf")
            ttf.flavor = "woff2"
            ttf.save(out / f"{stem}.woff2")
    shutil.copyfile(sys.argv[1], out / "glyphs.json")


if __name__ == "__main__":
    main()
