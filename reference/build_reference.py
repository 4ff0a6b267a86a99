#!/usr/bin/python3
"""Writes the reference page of the Quenlix plug-ins and fonts.

usage: build_reference.py --quen QUEN --draw QUEN_REFERENCE_DRAW
                          --plugin MODULE --classic-plugin MODULE
                          --fonts FONT_DIR --output OUTPUT_DIR

Every result on the page comes from the plug-ins, called through the
simulator QUEN; every picture from the drawing library (QUEN --svg for the
current plug-in, QUEN_REFERENCE_DRAW for the classic one); every code point
table from FONT_DIR/glyphs.json, the tables the fonts are built from. The
prose is in content.py. Writes OUTPUT_DIR/index.html, the pictures in
OUTPUT_DIR/pictures and the fonts in OUTPUT_DIR/fonts, and does nothing when
none of its inputs has changed since the last time.
"""

import argparse
import concurrent.futures
import hashlib
import html
import json
import re
import shutil
import subprocess
import sys
import unicodedata
from dataclasses import dataclass
from pathlib import Path

from fontTools.ttLib import TTFont

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # nothing written beside the sources
import content  # noqa: E402  (the prose beside this script)

PIXELS_PER_MODULE = 2          # CSS pixels a module is drawn with on the page
FONT_SIZE_PX = 16 * PIXELS_PER_MODULE
QUIET_ZONE_MODULES = 10
CLASSIC_FIRST_NAME_STRING = 144
CLASSIC_FUNCTION_COUNT = 16
POINT_MM = 25.4 / 72
MODULES_PER_EM = 16
WORKERS = 2
# Symbologies neither reader knows, by the part of the function names that tells them.
UNREAD_SYMBOLOGIES = {"MSI": "MSI", "Postnet": "POSTNET", "Planet": "PLANET", "OneCode": "Intelligent Mail"}
READING_PIXELS_PER_MODULE = 3
# The input rules say what scanners read when both readers are installed (tools/packages.txt).
READERS_INSTALLED = bool(shutil.which("ZXingReader") and shutil.which("zbarimg"))  # pictures that the scanners read for the input rules
LONGEST_READING_SHOWN = 60     # characters of a scanner's reading shown in full

# Sizes for the size guide, in points.
POINT_SIZES = [8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72]
# Printer and screen resolutions for whole-dot modules, in dots per inch.
RESOLUTIONS = [96, 203, 300, 600]
DOTS_PER_MODULE = [1, 2, 3, 4, 5, 6]

# Module widths the symbologies ask for, in mm: (what, mm).
MODULE_TARGETS = [
    ("EAN/UPC at 80 % (the smallest retail size)", 0.33 * 0.8),
    ("EAN/UPC at 100 % (nominal)", 0.33),
    ("EAN/UPC at 200 % (the largest)", 0.33 * 2),
    ("Code 128, Code 39, ... at 7.5 mil (0.19 mm)", 0.1905),
    ("Code 128, Code 39, ... at 10 mil (0.25 mm)", 0.254),
    ("GS1-128 logistics labels, smallest (0.495 mm)", 0.495),
    ("POSTNET and PLANET at 22 bars per inch", 25.4 / 22 / 2),
    ("Intelligent Mail at 24 bars per inch", 25.4 / 24 / 2),
    ("Intelligent Mail at 20 bars per inch", 25.4 / 20 / 2),
]

# How far a bar reaches, as the code point tables say it: a short word after
# the bar, explained once under each font's heading.
HEIGHT_WORDS = {
    "full": ("", "the full height"),
    "tall": ("tall", "a tall postal bar, the whole band"),
    "short": ("short", "a short postal bar, the lower third of the band"),
    "ascender": ("asc", "a 4-state ascender: the upper two thirds of the band"),
    "descender": ("desc", "a 4-state descender: the lower two thirds of the band"),
    "tracker": ("trk", "a 4-state tracker: the middle third of the band"),
    "guard": ("guard", "a guard bar, which reaches down into the line of digits"),
    "add-on": ("add-on", "an add-on bar, which leaves room for its digits above it"),
}


# ---------------------------------------------------------------------------
# Inputs


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quen", required=True, type=Path)
    parser.add_argument("--draw", required=True, type=Path)
    parser.add_argument("--plugin", required=True, type=Path)
    parser.add_argument("--classic-plugin", required=True, type=Path)
    parser.add_argument("--fonts", required=True, type=Path)
    parser.add_argument("--output", required=True, type=Path)
    return parser.parse_args()


def input_signature(args):
    """Names, sizes and times of everything the page is made from."""
    files = [args.quen, args.draw, args.plugin, args.classic_plugin]
    files += sorted(HERE.glob("*.py")) + sorted(HERE.glob("*.css"))
    files += sorted(args.fonts.glob("*.json")) + sorted(args.fonts.glob("*.woff2"))
    files += sorted(args.fonts.glob("*.ttf")) + sorted(args.fonts.glob("*.txt"))
    digest = hashlib.sha256()
    for path in files:
        stat = path.stat()
        digest.update(f"{path}\0{stat.st_size}\0{stat.st_mtime_ns}\n".encode())
    return digest.hexdigest()


def run(command):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True, encoding="utf-8",
                          errors="replace")


def checked(command):
    done = run(command)
    if done.returncode != 0:
        sys.exit(f"build_reference: {' '.join(map(str, command))} failed:\n{done.stderr}")
    return done.stdout


# ---------------------------------------------------------------------------
# Fonts


def character_of(byte):
    """The Unicode character a host byte stands for (Windows-1252)."""
    try:
        return bytes([byte]).decode("cp1252")
    except UnicodeDecodeError:
        return chr(byte)


@dataclass
class FontTable:
    name: str
    family: str
    stem: str
    units_per_module: int
    glyphs: dict            # byte -> glyph entry of glyphs.json
    notdef_modules: float   # advance of the block a missing character draws
    height_em: float        # from the base line to the top of the tallest glyph

    def modules(self, byte):
        glyph = self.glyphs.get(byte)
        if glyph is None:
            return self.notdef_modules
        return sum(e[1] for e in glyph["elements"]) / self.units_per_module

    def width_modules(self, data):
        return sum(self.modules(b) for b in data)

    def lacking(self, data):
        return sorted({b for b in data if b not in self.glyphs})


class Fonts:
    def __init__(self, folder):
        self.folder = folder
        self.geometry = json.loads((folder / "glyphs.json").read_text())
        self.module_units = self.geometry["moduleUnits"]
        self.ink_family = self.geometry["inkSpreadFamilySuffix"]
        self.ink_stem = self.geometry["inkSpreadStemSuffix"]
        self.tables = []
        for font in self.geometry["fonts"]:
            ttf = TTFont(folder / f"{font['stem']}.ttf")
            notdef = ttf["hmtx"][".notdef"][0] / self.module_units
            height = ttf["hhea"].ascent / ttf["head"].unitsPerEm
            self.tables.append(FontTable(font["name"], font["family"], font["stem"], font["unitsPerModule"],
                                         {g["byte"]: g for g in font["glyphs"]}, notdef, height))
        self.by_family = {t.family: t for t in self.tables}

    def files(self):
        """(family, stem) of every font file, the ink-spread variants included."""
        for t in self.tables:
            yield t.family, t.stem
            yield t.family + self.ink_family, t.stem + self.ink_stem

    def smallest_sizes(self):
        path = self.folder / "smallest-sizes.json"
        if not path.exists():
            return {}
        return {entry["family"]: entry for entry in json.loads(path.read_text())}


# ---------------------------------------------------------------------------
# The plug-ins


@dataclass
class Result:
    function: str
    parameter: str
    number: int = None      # a number result
    data: bytes = None      # a text result, as the host receives it
    picture: str = ""       # file name of the drawing library's SVG, if it drew one
    refusal: str = ""       # why the drawing library drew nothing
    message: str = ""       # what the plug-in wrote to standard output by itself
    readings: list = None   # what scanners read in the drawing library's picture (Reading)

    @property
    def hex(self):
        return self.data.hex() if self.data is not None else ""


class Plugins:
    def __init__(self, quen, draw, pictures):
        self.quen = quen
        self.draw = draw
        self.pictures = pictures
        # The current plug-in's prototypes, wherever they stand on their lines; the list's other
        # lines (headings, the classic plug-in's functions) are not the current plug-in's.
        prototypes = [m.group(0) for m in re.finditer(r"\bQuen_\w+\([^)\n]*\)", checked([quen, "--list"]))]
        self.current = [line.split("(")[0] for line in prototypes]
        self.prototypes = {line.split("(")[0]: line for line in prototypes}
        self.classic = []
        for n in range(CLASSIC_FUNCTION_COUNT):
            name = checked([quen, "--classic-string", CLASSIC_FIRST_NAME_STRING + n]).strip()
            self.classic.append(name)
            self.prototypes[name] = f"{name}( parameter )"
        self.families = {name: checked([draw, "font", name]).strip() for name in self.current + self.classic}

    def call(self, function, parameter, picture_name=None):
        """Calls the function; with a picture name, also draws a result set in a barcode font."""
        drawn = bool(picture_name and self.families[function])
        classic = function.startswith("Quen-")
        command = [self.quen, "--codes"]
        picture = self.pictures / (picture_name or "none")
        if drawn and not classic:
            command += ["--svg", picture]
        done = run(command + ["--", function, parameter])
        if done.returncode not in (0, 1) or not done.stdout.endswith("\n"):
            sys.exit(f"build_reference: {function} ( {parameter!r} ) failed:\n{done.stderr}")
        # The last line holds the codes; the classic EAN-8 writes a message in front of them.
        last = done.stdout.splitlines()[-1] if done.stdout.strip() else ""
        codes = re.search(r"([0-9]+(?: [0-9]+)*)?$", last)
        values = [int(c) for c in codes.group(0).split()] if codes.group(0) else []
        result = Result(function, parameter)
        # What the plug-in wrote to standard output by itself: the simulator moves it to standard
        # error, marked as the plug-in's; an older simulator left it in front of the codes.
        marked = re.findall(r"^plug-in: (.*)$", done.stderr, re.MULTILINE)
        unmarked = done.stdout[:len(done.stdout) - len(last) - 1] + last[:codes.start()]
        result.message = " ".join(marked + [unmarked]).strip()
        if len(values) == 1 and values[0] > 255:  # not a code: the number a function returned
            result.number = values[0]
            return result
        result.data = bytes(values)
        if not drawn:
            return result
        if classic:
            done = run([self.draw, "svg", function, result.hex, picture])
        if done.returncode == 0 and picture.exists():
            result.picture = picture_name
        else:
            result.refusal = re.sub(r"^\S+: (cannot draw the result of \S+: )?", "", done.stderr.strip())
        return result


    def read(self, result, scratch_name):
        """What scanners read in the drawing library's picture of a result; sets result.readings
        (empty when nothing reads it) or result.refusal (when the result draws no barcode)."""
        if not self.families[result.function] or not result.data:
            return result
        picture = self.pictures / scratch_name
        done = run([self.draw, "png", result.function, result.hex, picture, READING_PIXELS_PER_MODULE])
        if done.returncode != 0:
            result.refusal = re.sub(r"^\S+: (cannot draw the result of \S+: )?", "", done.stderr.strip())
            return result
        if READERS_INSTALLED:
            result.readings = zxing_readings(picture) or zbar_readings(picture)
        picture.unlink()
        return result


@dataclass
class Reading:
    reader: str
    symbology: str
    data: bytes
    gs1: bool = False


def zxing_readings(picture):
    done = run(["ZXingReader", picture])
    readings = []
    for block in re.split(r"\n\s*\n", done.stdout):
        fields = dict(re.findall(r"^(\w[\w-]*):\s*(.*)$", block, re.MULTILINE))
        if "Format" not in fields or "Bytes" not in fields:
            continue
        data = bytes.fromhex(fields["Bytes"].replace(" ", ""))
        readings.append(Reading("ZXing", fields["Format"], data, fields.get("Identifier", "").startswith("]C1")))
    # EAN/UPC with an add-on is read twice, once without it: keep the longer reading.
    return [r for r in readings
            if not any(o is not r and o.symbology == r.symbology and o.data.startswith(r.data) and o.data != r.data
                       for o in readings)]


def zbar_readings(picture):
    done = subprocess.run(["zbarimg", "--nodbus", "-q", "-Senable", str(picture)], capture_output=True)
    readings = []
    for line in done.stdout.splitlines():
        symbology, _, data = line.partition(b":")
        readings.append(Reading("zbar", symbology.decode("ascii", "replace"), data))
    return readings


# ---------------------------------------------------------------------------
# HTML helpers

e = html.escape


def example_id(function, index):
    return f"{function}-{index}"


def formula(function, parameter):
    """The call as a FileMaker calculation."""
    parts = []
    literal = ""
    for ch in parameter:
        if 32 <= ord(ch) <= 126:
            literal += "\\" + ch if ch in "\"\\" else ch
        else:
            if literal:
                parts.append(f'"{literal}"')
                literal = ""
            parts.append(f"Char ( {ord(ch)} )")
    if literal or not parts:
        parts.append(f'"{literal}"')
    return f"{function} ( {' & '.join(parts)} )"


def shown_text(data):
    """The result as characters, with invisible ones made visible."""
    out = []
    for b in data:
        ch = character_of(b)
        if b == 32:
            out.append('<span class="mark" title="space">&#9251;</span>')
        elif unicodedata.category(ch) in ("Cc", "Cf", "Zs") or b == 0xA0:
            out.append(f'<span class="mark" title="byte {b}">&lang;{b:02X}&rang;</span>')
        else:
            out.append(e(ch))
    return "".join(out)


def live_text(data):
    """The result decoded as Windows-1252, for live text in our fonts."""
    return e("".join(character_of(b) for b in data), quote=False)


def style_family(family):
    return f"font-family:'{family}'"


def modules_text(value):
    return f"{value:g}"


def ranges(numbers):
    """17, 18, 19, 21 as '17&ndash;19, 21'."""
    streaks = []
    for n in sorted(numbers):
        if streaks and n == streaks[-1][-1] + 1:
            streaks[-1].append(n)
        else:
            streaks.append([n])
    return ", ".join(f"{s[0]}&ndash;{s[-1]}" if len(s) > 1 else str(s[0]) for s in streaks)


# ---------------------------------------------------------------------------
# The page


class Page:
    def __init__(self, plugins, fonts, results, ink_results, rule_results):
        self.plugins = plugins
        self.fonts = fonts
        self.results = results            # (function, index) -> Result
        self.rule_results = rule_results  # (function, parameter) -> Result, with readings
        self.ink_results = ink_results    # list of Result
        self.body = []

    def add(self, text):
        self.body.append(text)

    # -- pieces ------------------------------------------------------------

    def live(self, result, family, example, scans=True):
        """A result set live in a font, marked for the browser proof."""
        table = self.fonts.by_family[family.removesuffix(self.fonts.ink_family)]
        lacking = table.lacking(result.data)
        attributes = {
            "class": "live" + (" broken" if lacking else ""),
            "data-barcode": "",
            "data-example": example,
            "data-function": result.function,
            "data-bytes": result.hex,
            "data-font": family,
            "data-modules": modules_text(table.width_modules(result.data)),
            "style": style_family(family),
        }
        if lacking:
            attributes["data-expect"] = "broken"
        elif not scans:
            attributes["data-expect"] = "unscannable"
        attrs = " ".join(f'{k}="{e(v)}"' if v else k for k, v in attributes.items())
        return f"<span {attrs}>{live_text(result.data)}</span>"

    def drawing(self, result, family, example, scans=True):
        svg = (self.plugins.pictures / result.picture).read_text()
        width, height = (float(x) for x in re.search(r'width="([\d.]+)" height="([\d.]+)"', svg).groups())
        # The drawing has a quiet zone on either side and a unit of a module or half a module.
        modules = self.fonts.by_family[family].width_modules(result.data) + 2 * QUIET_ZONE_MODULES
        scale = PIXELS_PER_MODULE / round(width / modules)
        return (f'<img class="drawing" src="pictures/{e(result.picture)}" width="{width * scale:g}" '
                f'height="{height * scale:g}" alt="drawing of {e(example)}" data-drawing '
                f'data-example="{e(example)}" data-function="{e(result.function)}" data-bytes="{result.hex}" '
                f'data-font="{e(family)}"' + ("" if scans else ' data-expect="unscannable"') + ">")

    def rules_table(self, rules, function=None):
        """Input rules: what a kind of input gives, each with its computed result and reading."""
        marked = f' data-rules="{e(function)}"' if function else ""
        self.add(f'<table class="grid rules"{marked}><tr><th>What you type</th><th>Example</th>'
                 "<th>What you get</th><th>What a scanner reads</th></tr>")
        for name, rule in rules:
            result = self.rule_results[(name, rule.parameter)]
            call = e(f"{name} ( {rule.shown} )" if rule.shown else formula(name, rule.parameter))
            tag = ' <span class="bad-tag">not as typed</span>' if rule.bad else ""
            kind = ("number" if result.number is not None else "empty" if not result.data
                    else "barcode" if self.plugins.families[name] else "text")
            self.add(f'<tr data-rule data-computed="{kind}"' + (' class="bad" data-bad' if rule.bad else "")
                     + f'><td>{rule.rule}{tag}</td><td><code>{call}</code></td>'
                     f"<td>{self.rule_result(result)}</td><td>{self.rule_reading(result)}</td></tr>")
        self.add("</table>")

    def rule_result(self, result):
        if result.number is not None:
            return f"the number <b>{result.number}</b>"
        said = (f'<div class="said">The plug-in also writes to standard output, which FileMaker does not show: '
                f"<q>{e(result.message)}</q></div>") if result.message else ""
        if not result.data:
            return "<i>the empty text</i>" + said
        data = result.data
        family = self.plugins.families[result.function]
        shown = shown_text(data[:LONGEST_READING_SHOWN])
        more = f"&hellip; ({len(data)} characters)" if len(data) > LONGEST_READING_SHOWN else ""
        if not family:
            return f"<code>{shown}</code>{more}{said}"
        codes = " ".join(map(str, data[:LONGEST_READING_SHOWN // 2]))
        codes += f" &hellip; ({len(data)} codes)" if len(data) > LONGEST_READING_SHOWN // 2 else ""
        if result.refusal:
            what = f"a text that {e(family)} cannot draw: <code>{shown}</code>{more}"
        else:
            width = self.fonts.by_family[family].width_modules(data)
            what = f"a barcode {modules_text(width)} modules wide"
        return f'{what}<div class="rule-codes">codes {codes}</div>{said}'

    def rule_reading(self, result):
        family = self.plugins.families[result.function]
        if not family:
            return '<span class="none">a text, for a text font</span>'
        if result.number is not None or not result.data:
            return '<span class="none">&mdash;</span>'
        if result.refusal:
            return f'<span class="fail">nothing: {e(result.refusal)}</span>'
        if result.readings is None:
            return '<span class="none">&mdash; (ZXing and zbar were not installed when the page was built)</span>'
        if not result.readings:
            unread = re.search(r"MSI|Postnet|Planet|OneCode", result.function)
            if unread:
                symbology = UNREAD_SYMBOLOGIES[unread.group(0)]
                return f'<span class="none">&mdash; (neither ZXing nor zbar reads {symbology})</span>'
            return '<span class="fail">nothing: neither ZXing nor zbar reads it</span>'
        shown = []
        for reading in result.readings:
            data = reading.data
            more = f"&hellip; ({len(data)} characters)" if len(data) > LONGEST_READING_SHOWN else ""
            gs1 = " GS1" if reading.gs1 else ""
            text = f"<code>{shown_text(data[:LONGEST_READING_SHOWN])}</code>" if data else "<i>no data</i>"
            shown.append(f"{e(reading.symbology)}{gs1} {text}{more} "
                         f'<small>({e(reading.reader)})</small>')
        return "<br>".join(shown)

    def result_cells(self, result, family, example, scans=True):
        if result.number is not None:
            return f'<div class="codes">the number <b>{result.number}</b></div>', ""
        if not result.data:
            return '<div class="codes"><i>empty result</i></div>', ""
        codes = (f'<div class="codes"><span class="label">codes</span> {" ".join(map(str, result.data))}</div>'
                 f'<div class="text"><span class="label">text</span> <code>{shown_text(result.data)}</code></div>')
        if not family:
            return codes, f'<div class="plain">{e(result.data.decode("cp1252", errors="replace"))}</div>'
        broken = ' class="broken"' if self.fonts.by_family[family].lacking(result.data) else ""
        caption = "" if scans else " (does not scan)"
        pictures = [f'<figure{broken}><figcaption>in {e(family)}{caption}</figcaption>'
                    f'{self.live(result, family, example, scans)}</figure>']
        if result.picture:
            pictures.append(f'<figure><figcaption>as drawn by the drawing library{caption}</figcaption>'
                            f'{self.drawing(result, family, example, scans)}</figure>')
        else:
            pictures.append(f'<p class="refusal">Not a barcode: {e(result.refusal)}.</p>')
        return codes, "".join(pictures)

    def function_section(self, function, anchor_prefix):
        family = self.plugins.families[function.name]
        self.add(f'<section class="function" id="{e(anchor_prefix + function.name)}">')
        self.add(f"<h3><code>{e(function.name)}</code> &mdash; {function.title}</h3>")
        self.add('<table class="facts">')
        self.add(f"<tr><th>Prototype</th><td><code>{e(self.plugins.prototypes[function.name])}</code></td></tr>")
        font_cell = (f'<a href="#font-{e(self.fonts.by_family[family].stem)}">{e(family)}</a>' if family
                     else "any text font")
        self.add(f"<tr><th>Font</th><td>{font_cell}</td></tr>")
        self.add(f"<tr><th>What it does</th><td>{function.summary}</td></tr>")
        self.add(f"<tr><th>Accepts</th><td>{function.accepts}</td></tr>")
        self.add(f"<tr><th>The rest</th><td>{function.rest}</td></tr>")
        if function.options:
            self.add(f'<tr><th>Options</th><td>{function.options} <a href="#options">More on options</a>.</td></tr>')
        size = self.size_advice(function.name)
        if size:
            self.add(f"<tr><th>Size</th><td>{size}</td></tr>")
        self.add("</table>")
        self.add(f'<h4 id="rules-{e(anchor_prefix + function.name)}">'
                 "Input rules: what happens to what you type</h4>")
        self.rules_table([(function.name, rule) for rule in content.RULES[function.name]], function.name)
        if function.examples:
            self.add("<h4>Examples with their barcodes</h4>" if family else "<h4>Examples</h4>")
        for index, example in enumerate(function.examples, 1):
            ident = example_id(function.name, index)
            result = self.results[(function.name, index)]
            codes, pictures = self.result_cells(result, family, ident, example.scans)
            call = e(f"{function.name} ( {example.shown} )" if example.shown else formula(function.name, example.parameter))
            note = f' <span class="note">{e(example.note)}</span>' if example.note else ""
            self.add(f'<div class="example" id="ex-{e(ident)}"><div class="call"><code>{call}</code>{note}</div>'
                     f"{codes}<div class=\"pictures\">{pictures}</div></div>")
        self.add("</section>")

    def size_advice(self, name):
        kind = content.size_kind(name)
        if kind is None:
            return ""
        targets = [MODULE_TARGETS[i] for i in content.SIZE_TARGETS[kind]]
        sizes = "; ".join(f"{mm / POINT_MM * MODULES_PER_EM:.1f} pt for {e(what)}" for what, mm in targets)
        return f'{sizes}. Every font puts 16 modules in an em; see the <a href="#sizes">size guide</a>.'

    def font_of_functions(self):
        uses = {}
        for name, family in self.plugins.families.items():
            uses.setdefault(family, []).append(name)
        return uses

    # -- sections ----------------------------------------------------------

    def head(self):
        faces = []
        for family, stem in self.fonts.files():
            faces.append(f"@font-face {{ font-family: '{family}'; src: url('fonts/{stem}.woff2') format('woff2'); "
                         "font-display: block; }")
        css = (HERE / "page.css").read_text().replace("FONT_SIZE", f"{FONT_SIZE_PX}px")
        return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                f"<title>{e(content.TITLE)}</title>\n<style>\n" + "\n".join(faces) + "\n" + css + "</style>\n</head>\n")

    def contents(self):
        self.add(f"<h1>{e(content.TITLE)}</h1>")
        self.add(content.INTRODUCTION)
        self.add('<nav><ol><li><a href="#install">Installing the fonts</a></li>'
                 '<li><a href="#which-font">Which font for which function</a></li>'
                 '<li><a href="#current">The current plug-in</a></li>'
                 '<li><a href="#options">Options of the Universal functions</a></li>'
                 '<li><a href="#gs1">FNC1, GS1 application identifiers and tilde escapes</a></li>'
                 '<li><a href="#classic">The classic plug-in</a></li>'
                 '<li><a href="#sizes">Size guide</a></li>'
                 '<li><a href="#ink-spread">Ink Spread variants</a></li>'
                 '<li><a href="#code-points">The fonts character by character</a></li></ol></nav>')

    def install(self):
        heights = {}
        for table in self.fonts.tables:
            heights.setdefault(table.height_em, []).append(table.family)
        common = max(heights, key=lambda h: len(heights[h]))
        words = [f"{', '.join(families)} {h:g} em" for h, families in heights.items() if h != common]
        self.add('<h2 id="install">Installing the fonts</h2>')
        self.add(content.INSTALL.format(heights="; ".join(words + [f"the others {common:g} em"])))

    def which_font(self):
        self.add('<h2 id="which-font">Which font for which function</h2>')
        self.add('<table class="grid"><tr><th>Font family</th><th>Files</th><th>Functions</th></tr>')
        uses = self.font_of_functions()
        for table in self.fonts.tables:
            files = ", ".join(f'<a href="fonts/{e(t.stem)}.ttf">{e(t.stem)}.ttf</a>' for t in [table])
            ink = f'<a href="fonts/{e(table.stem + self.fonts.ink_stem)}.ttf">{e(table.stem + self.fonts.ink_stem)}.ttf</a>'
            names = ", ".join(f'<a href="#{"classic-" if n.startswith("Quen-") else ""}{e(n)}"><code>{e(n)}</code></a>'
                              for n in uses.get(table.family, []))
            self.add(f'<tr><td><a href="#font-{e(table.stem)}">{e(table.family)}</a></td><td>{files}<br>{ink}</td>'
                     f"<td>{names}</td></tr>")
        text_names = ", ".join(f"<code>{e(n)}</code>" for n in uses.get("", []))
        self.add(f"<tr><td>any text font</td><td></td><td>{text_names}</td></tr></table>")

    def functions(self):
        self.add('<h2 id="current">The current plug-in</h2>')
        self.add(content.CURRENT_INTRODUCTION)
        for function in content.CURRENT_FUNCTIONS:
            self.function_section(function, "")
        self.add('<h2 id="options">Options of the Universal functions</h2>')
        self.add(content.UNIVERSAL_OPTIONS)
        self.add('<h3 id="options-examples">The options tried</h3>')
        self.rules_table(content.OPTION_RULES)
        self.add('<h2 id="gs1">FNC1, GS1 application identifiers and tilde escapes</h2>')
        self.add(content.GS1)
        self.rules_table(content.GS1_RULES)
        self.add('<h2 id="classic">The classic plug-in</h2>')
        self.add(content.CLASSIC_INTRODUCTION)
        for function in content.CLASSIC_FUNCTIONS:
            self.function_section(function, "classic-")

    def sizes(self):
        linear = self.fonts.geometry["linearBarModules"]
        postal = self.fonts.geometry["postalBarModules"]
        module_mm = lambda points: points / MODULES_PER_EM * POINT_MM  # noqa: E731
        self.add('<h2 id="sizes">Size guide</h2>')
        self.add(content.SIZE_GUIDE)
        self.add('<table class="grid numbers"><tr><th>Size (pt)</th><th>Module (mm)</th><th>Module (mil)</th>'
                 f'<th>Linear bars, {linear} modules (mm)</th><th>Postal bars, {postal} modules (mm)</th></tr>')
        for points in POINT_SIZES:
            mm = module_mm(points)
            self.add(f"<tr><td>{points}</td><td>{mm:.3f}</td><td>{mm / 0.0254:.1f}</td><td>{mm * linear:.1f}</td>"
                     f"<td>{mm * postal:.1f}</td></tr>")
        self.add("</table>")
        self.add("<h3>Sizes for the module widths the symbologies ask for</h3>")
        self.add('<table class="grid numbers"><tr><th>Module</th><th>mm</th><th>Size (pt)</th></tr>')
        for what, mm in MODULE_TARGETS:
            self.add(f"<tr><td>{e(what)}</td><td>{mm:.3f}</td><td>{mm / POINT_MM * MODULES_PER_EM:.1f}</td></tr>")
        self.add("</table>")
        postal_height = module_mm(25.4 / 22 / 2 / POINT_MM * MODULES_PER_EM) * postal
        self.add(content.SIZE_NOTES.format(postal_height=f"{postal_height:.1f} mm", postal_modules=postal))
        self.add("<h3>Sizes that make a module a whole number of dots</h3>")
        header = "".join(f"<th>{n} dot{'s' if n > 1 else ''}</th>" for n in DOTS_PER_MODULE)
        self.add(f'<table class="grid numbers"><tr><th>Resolution</th>{header}</tr>')
        for dpi in RESOLUTIONS:
            cells = "".join(f"<td>{n * 72 * MODULES_PER_EM / dpi:.2f} pt</td>" for n in DOTS_PER_MODULE)
            self.add(f"<tr><td>{dpi} dpi</td>{cells}</tr>")
        self.add("</table>")
        self.add("<h3>The smallest readable size</h3>")
        self.add(content.SMALLEST_SIZES)
        self.smallest_sizes()

    def smallest_sizes(self):
        measured = self.fonts.smallest_sizes()
        self.add('<table class="grid numbers"><tr><th>Font</th><th>Pixels per em</th><th>Pixels per module</th>'
                 + "".join(f"<th>pt at {dpi} dpi</th>" for dpi in RESOLUTIONS)
                 + "<th>Larger sizes that did not read (pixels per em)</th></tr>")
        for family, _ in self.fonts.files():
            entry = measured.get(family)
            if entry is None:
                self.add(f'<tr><td>{e(family)}</td><td class="none" colspan="{3 + len(RESOLUTIONS)}">'
                         "not measured</td></tr>")
                continue
            points = "".join(f"<td>{entry['ppem'] * 72 / dpi:.1f}</td>" for dpi in RESOLUTIONS)
            failed = ranges(entry.get("unreadableAbove", [])) or "none"
            self.add(f"<tr><td>{e(family)}</td><td>{entry['ppem']}</td><td>{modules_text(entry['pixelsPerModule'])}</td>"
                     f'{points}<td class="none">{failed}</td></tr>')
        self.add("</table>")

    def ink_spread(self):
        spread = self.fonts.geometry["inkSpreadModules"]
        self.add('<h2 id="ink-spread">Ink Spread variants</h2>')
        self.add(content.INK_SPREAD.format(spread=modules_text(spread), side=modules_text(spread / 2)))
        self.add('<table class="grid"><tr><th>Font</th><th>Ink Spread variant</th><th>File</th></tr>')
        for table in self.fonts.tables:
            self.add(f"<tr><td>{e(table.family)}</td><td>{e(table.family + self.fonts.ink_family)}</td>"
                     f"<td>{e(table.stem + self.fonts.ink_stem)}.ttf, .woff2</td></tr>")
        self.add("</table>")
        self.add("<h3>The same results in both</h3>")
        for index, result in enumerate(self.ink_results, 1):
            family = self.plugins.families[result.function]
            ident = f"ink-spread-{index}"
            self.add(f'<div class="example" id="ex-{ident}"><div class="call"><code>'
                     f"{e(formula(result.function, result.parameter))}</code></div><div class=\"pictures\">"
                     f"<figure><figcaption>{e(family)}</figcaption>{self.live(result, family, ident + '-plain')}</figure>"
                     f"<figure><figcaption>{e(family + self.fonts.ink_family)}</figcaption>"
                     f"{self.live(result, family + self.fonts.ink_family, ident)}</figure></div></div>")

    def code_points(self):
        self.add('<h2 id="code-points">The fonts character by character</h2>')
        self.add(content.CODE_POINTS)
        uses = self.font_of_functions()
        for table in self.fonts.tables:
            names = ", ".join(f"<code>{e(n)}</code>" for n in uses.get(table.family, []))
            self.add(f'<section class="font" id="font-{e(table.stem)}"><h3>{e(table.family)}</h3>')
            self.add(f'<p>Files: <a href="fonts/{e(table.stem)}.ttf">{e(table.stem)}.ttf</a>, '
                     f"{e(table.stem)}.woff2; Ink Spread: {e(table.family + self.fonts.ink_family)}, "
                     f"{e(table.stem + self.fonts.ink_stem)}.ttf and .woff2. "
                     f"{len(table.glyphs)} characters. Used by {names or 'no function'}.</p>")
            heights = sorted({h for g in table.glyphs.values() for k, _, h in g["elements"] if k == "bar"},
                             key=list(HEIGHT_WORDS).index)
            marked = [f"<i>{e(HEIGHT_WORDS[h][0])}</i> {e(HEIGHT_WORDS[h][1])}" for h in heights if h != "full"]
            self.add(f"<p>Bars reach the full height unless marked: {'; '.join(marked)}.</p>" if marked
                     else "<p>Every bar reaches the full height.</p>")
            self.add('<table class="grid glyphs"><tr><th>Byte</th><th>Character</th><th>In FileMaker</th>'
                     "<th>Draws</th><th>Modules</th><th>Prints</th><th>Glyph</th></tr>")
            for byte, glyph in sorted(table.glyphs.items()):
                self.add(self.glyph_row(table, byte, glyph))
            self.add("</table></section>")

    def glyph_row(self, table, byte, glyph):
        ch = character_of(byte)
        name = unicodedata.name(ch, "control character")
        shown = e(ch) if unicodedata.category(ch) not in ("Cc", "Zs") else "&nbsp;"
        parts = []
        for kind, width, height in glyph["elements"]:
            w = modules_text(width / table.units_per_module)
            symbol = "&#9646;" if kind == "bar" else "&#9647;"
            word = HEIGHT_WORDS[height][0] if kind == "bar" else ""
            parts.append(f"{symbol}{w}" + (f"<sub>{e(word)}</sub>" if word else ""))
        modules = table.modules(byte)
        printed = e(glyph["printed"].strip())
        cell = (f'<span class="glyph" data-glyph data-byte="{byte}" data-font="{e(table.family)}" '
                f'data-modules="{modules_text(modules)}" style="{style_family(table.family)}">{e(ch, quote=False)}</span>')
        return (f"<tr><td>{byte} <small>({byte:02X})</small></td><td><span class=\"char\">{shown}</span> "
                f"<small>U+{ord(ch):04X} {e(name.lower())}</small></td><td><code>Char ( {ord(ch)} )</code></td>"
                f"<td>{' '.join(parts)}</td><td>{modules_text(modules)}</td><td>{printed}</td><td>{cell}</td></tr>")

    def render(self):
        self.contents()
        self.install()
        self.which_font()
        self.functions()
        self.sizes()
        self.ink_spread()
        self.code_points()
        version = self.results[("Quen_PluginVersion", 1)].number
        self.add(f"<footer>Made from version {version // 100}.{version % 100:02d} of the current plug-in and the "
                 "fonts built with it.</footer>")
        return self.head() + "<body>\n" + "\n".join(self.body) + "\n</body>\n</html>\n"


# ---------------------------------------------------------------------------


def check_catalogue(plugins):
    """The prose must describe exactly the functions the plug-ins register."""
    for listed, described in ((plugins.current, content.CURRENT_FUNCTIONS), (plugins.classic, content.CLASSIC_FUNCTIONS)):
        names = [f.name for f in described]
        if sorted(names) != sorted(listed):
            sys.exit(f"build_reference: the page describes {sorted(set(names) ^ set(listed))} wrongly: "
                     "every registered function needs one entry in content.py")
        for name in names:
            if not any(rule.bad for rule in content.RULES.get(name, [])) and not name.endswith("PluginVersion"):
                sys.exit(f"build_reference: {name} needs input rules in content.py, one of them for input "
                         "it does not take as typed")


def all_rules():
    """Every (function, Rule) the page shows in a table of input rules."""
    rules = [(name, rule) for name, listed in content.RULES.items() for rule in listed]
    return rules + content.OPTION_RULES + content.GS1_RULES


def compute_rule_results(plugins):
    calls = {(name, rule.parameter) for name, rule in all_rules()}
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        futures = {key: pool.submit(lambda n, p, i: plugins.read(plugins.call(n, p), f"reading-{i}.png"), *key, i)
                   for i, key in enumerate(sorted(calls))}
        return {key: f.result() for key, f in futures.items()}


def compute_results(plugins):
    calls = []
    for function in content.CURRENT_FUNCTIONS + content.CLASSIC_FUNCTIONS:
        for index, example in enumerate(function.examples, 1):
            calls.append(((function.name, index), function.name, example.parameter,
                          f"{example_id(function.name, index)}.svg"))
    ink_calls = content.INK_SPREAD_EXAMPLES
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        futures = {key: pool.submit(plugins.call, name, parameter, picture) for key, name, parameter, picture in calls}
        ink = [pool.submit(plugins.call, *call) for call in ink_calls]
        return {key: f.result() for key, f in futures.items()}, [f.result() for f in ink]


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    args = parse_arguments()
    signature = input_signature(args)
    stamp = args.output / ".inputs"
    if stamp.exists() and stamp.read_text() == signature and (args.output / "index.html").exists():
        return
    pictures = args.output / "pictures"
    if pictures.exists():
        shutil.rmtree(pictures)
    pictures.mkdir(parents=True)
    (args.output / "fonts").mkdir(exist_ok=True)

    fonts = Fonts(args.fonts)
    plugins = Plugins(args.quen, args.draw, pictures)
    check_catalogue(plugins)
    results, ink_results = compute_results(plugins)
    rule_results = compute_rule_results(plugins)
    for path in list(args.fonts.glob("*.woff2")) + list(args.fonts.glob("*.ttf")) + list(args.fonts.glob("*.txt")):
        shutil.copyfile(path, args.output / "fonts" / path.name)
    write_if_changed(args.output / "index.html", Page(plugins, fonts, results, ink_results, rule_results).render())
    stamp.write_text(signature)
    print(f"build_reference: wrote {args.output / 'index.html'} with {len(results) + len(ink_results)} examples "
          f"and {len(rule_results)} input rules")


if __name__ == "__main__":
    main()
