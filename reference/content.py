"""The hand-written prose of the reference page.

Everything a user reads that is not computed lives here: what each function
is for, what it accepts, what it does with the rest, its options, and the
parameters of its examples. Results, pictures and tables are computed by
build_reference.py from the plug-ins, the drawing library and the fonts.
Prose is HTML.
"""

from dataclasses import dataclass, field

# FileMaker's Char() numbers of the marker characters users type.
FNC1 = chr(202)


@dataclass
class Example:
    parameter: str
    note: str = ""
    shown: str = ""     # how the parameter is written on the page, when not as a formula
    scans: bool = True  # False: the barcode is drawn but is no valid symbol, and scanners read nothing


@dataclass
class Function:
    name: str
    title: str
    summary: str
    accepts: str
    rest: str
    options: str = ""
    examples: list = field(default_factory=list)


TITLE = "Quenlix barcode plug-ins and fonts: reference"

INTRODUCTION = """
<p>The Quenlix plug-ins add calculation functions to FileMaker Pro for Windows.
Each function turns a text into another text which, shown in the matching
Quenlix barcode font, draws a complete barcode: start and stop characters,
check characters, guard bars and add-ons are already in place. You put the
function in a calculation field (or any calculation), give the field the font
this page names for the function, and the field shows the barcode.</p>
<p>There are two plug-ins. Install one of them: the <b>current plug-in</b>
for FileMaker Pro versions with the current plug-in interface (its functions
are named <code>Quen_&hellip;</code>), or the <b>classic plug-in</b> for older
versions (<code>Quen-&hellip;</code>). Both come as <code>Quenlix.fmx</code>.</p>
<p>Every result, picture and table on this page was computed when the page
was built, by calling the plug-ins through their real entry points and by
reading the fonts' own tables. Each example shows the result three ways: as
character codes, set live in the Quenlix font by your browser, and as the
drawing the result is meant to make.</p>
"""

INSTALL = """
<ol>
<li>Close FileMaker Pro.</li>
<li>For each font you need, right-click its <code>.ttf</code> file and choose
<b>Install for all users</b> (or <b>Install</b> for yourself only). You can
also copy the files into <code>C:\\Windows\\Fonts</code>.</li>
<li>Start FileMaker Pro again: it lists the fonts it finds at start-up.</li>
<li>In Layout mode select the field that holds the function's result, and in
the Inspector's <b>Appearance</b> tab set its font to the family this page
names for the function (for example <i>Quenlix EAN UPC</i>) and its size from
the size guide. Use the plain style: bold, italic, underline, character
spacing or condensed text change the widths of the bars.</li>
<li>Make the field wide enough for the whole result on one line, and tall
enough for the bars, which stand on the base line and reach up to the height
of the font (an em is the point size): {heights}. A result that wraps draws
two broken halves.</li>
</ol>
<p>The <code>.woff2</code> files are the same fonts for web pages (this page
uses them). The printed digits of the EAN/UPC fonts are numerals of DejaVu Sans
Mono; their licence, <code>LICENCE-numerals.txt</code>, comes with the
fonts.</p>
"""

INK_SPREAD = """
<p>Ink spreads when it meets paper: on thermal, inkjet and laser printers the
bars of a barcode usually come out wider than they were drawn, and the spaces
narrower. Scanners measure the widths, so a barcode that is printed too fat
may not scan, most of all at small sizes.</p>
<p>Every font therefore comes twice. The <i>Ink Spread</i> variant has the
same characters and the same widths, but each bar is {spread} module
narrower ({side} module off each side) and each space as much wider; the
barcode keeps its length and its character positions, so a field can change
from one variant to the other without any other change.</p>
<p>Use the plain fonts on screen, in PDF files and on printers that print
sharp edges. Use an Ink Spread variant when test prints scan poorly or only
at large sizes, with labels on absorbent paper, and with inkjet printers.
Print a test label and scan it before a run.</p>
"""

SIZE_GUIDE = """
<p>Every Quenlix font puts 16 modules in an em: the module, the narrowest bar
or space of a barcode, is 1/16 of the point size. At <i>P</i> points the
module is <i>P</i>/16 points, that is <i>P</i>/16 &times; 0.3528 mm. The
tables below give the module width, and the heights of the bars, for common
sizes.</p>
<p>On paper, choose the size from the module width your scanners and your
symbology ask for. On screen and on printers the module should be a whole
number of pixels or printer dots, or the bars come out unevenly: at
<i>D</i> dots per inch a module is <i>P</i> &times; <i>D</i> / 1152 dots, so a
module of <i>n</i> dots needs <i>n</i> &times; 1152 / <i>D</i> points.</p>
"""

SIZE_NOTES = """
<ul>
<li><b>EAN and UPC</b>: the nominal module is 0.33 mm (magnification 100 %);
retail scanners accept 80 % to 200 % of it.</li>
<li><b>Code 128, Code 39, Interleaved 2 of 5, Codabar, MSI</b>: most hand
scanners read a module of 0.25 mm (10 mil) and more; 0.19 mm (7.5 mil) needs
a good printer and a good scanner. GS1-128 labels in logistics ask for
0.495 mm to 1.016 mm.</li>
<li><b>POSTNET, PLANET and Intelligent Mail</b> draw one bar and one space of
one module each, so the bar pitch is two modules: USPS asks for about 22 bars
per inch for POSTNET and PLANET and 20 to 24 for Intelligent Mail. The full
bars are then {postal_height} tall ({postal_modules} modules), within the 0.125 in
to 0.165 in the postal service asks for; compare them with what your mail
service accepts.</li>
</ul>
"""

SMALLEST_SIZES = """
<p>How small the fonts can go on a screen or a printer was measured by
setting barcodes in every font with FreeType, the rasteriser of Chromium and
many other programs, at growing pixel sizes and scanning them. The table
gives the smallest size, in pixels per em, at which they read, and the larger
sizes of the sweep at which they did not: where a module is not a whole
number of pixels, the renderer makes some bars a pixel wider than others,
and a barcode that reads at one size can fail at the next. Choose a size that
makes the module a whole number of pixels or dots (see the table above). In
points a pixel size is the pixels per em &times; 72 / <i>D</i> at <i>D</i>
dots per inch.</p>
"""

CODE_POINTS = """
<p>What every character of every font draws. <i>Byte</i> is the code the
plug-in hands to FileMaker; <i>Character</i> is the Unicode character that
byte stands for on Western Windows systems (code page 1252), which is the
character the font maps: you can type it in FileMaker with
<code>Char&nbsp;(&nbsp;n&nbsp;)</code>. The five bytes that code page leaves
undefined (81, 8D, 8F, 90 and 9D hexadecimal) are mapped at the control
characters with the same number. <i>Draws</i> lists the bars (&#9646;) and
spaces (&#9647;) from left to right, with their widths in modules; a bar that
does not reach the full height says how far it reaches. A character a font
lacks draws the font's solid black block, so that a wrong character cannot
pass unnoticed as a barcode that scans as something else (a browser may set
such a character in another font instead; the barcode breaks either way).</p>
"""

UNIVERSAL_OPTIONS = """
<p>Several functions for the Universal font take options after the data,
separated by <code>|</code>: <code>Quen_Uni_C39 ( "CODE39|2.5|1" )</code> is
Code 39 at the ratio 2.5 with its check character. An empty field keeps the
default, so <code>"12345||1"</code> changes only the third field; text after
the last field a function uses is ignored.</p>
<table class="grid">
<tr><th>Option</th><th>Functions</th><th>Field</th><th>Values</th><th>Default</th></tr>
<tr><td>ratio of wide to narrow elements</td><td>Quen_Uni_C39, Quen_Uni_I2of5,
Quen_Uni_MSI, Quen_Uni_Codabar</td><td>2</td><td><code>2</code>,
<code>2.5</code> or <code>3</code>; any other number is taken as 2. Write a
decimal point: <code>2,5</code> is read as 2.</td><td>2</td></tr>
<tr><td>check character</td><td>Quen_Uni_C39, Quen_Uni_I2of5</td><td>3</td>
<td><code>1</code> (or any number other than 0) adds it, <code>0</code> leaves
it out</td><td>0 (none)</td></tr>
<tr><td>check digit</td><td>Quen_Uni_MSI</td><td>3</td><td>as above</td>
<td>1 (added)</td></tr>
<tr><td>check digit</td><td>Quen_Uni_Postnet, Quen_Uni_Planet</td><td>2</td>
<td>as above</td><td>1 (added)</td></tr>
<tr><td>tilde escapes</td><td>Quen_Uni_C128, Quen_Uni_C128HR</td><td>2</td>
<td><code>0</code> turns them off, any other number on</td><td>1 (on)</td></tr>
<tr><td>start and stop character</td><td>Quen_Uni_Codabar</td><td>3 and 4</td>
<td><code>A</code>, <code>B</code>, <code>C</code> or <code>D</code> (capital
letters); anything else is taken as <code>A</code></td><td>A and B</td></tr>
</table>
<p>Numbers are read from the start of the field: <code>1</code>,
<code>&nbsp;1</code> and <code>1x</code> are 1; <code>yes</code> is 0.</p>
<p>Tilde escapes (Quen_Uni_C128 and Quen_Uni_C128HR, and always in
Quen_Uni_UCC128): <code>~ddd</code>, a tilde and three digits, stands for the
character with the code ddd, so <code>~202</code> is an FNC1,
<code>~013</code> a carriage return and <code>~126</code> a tilde itself;
<code>~mNN</code> puts in the GS1 modulo-10 check digit of the NN digits
before it (<code>~m00</code>: of all of them). With escapes on, characters
above <code>Char&nbsp;(&nbsp;126&nbsp;)</code> other than FNC1 are dropped
from the barcode: write them as escapes.</p>
<p>Quen_Uni_OneCode takes the 20-digit tracking code and the routing code
(none, 5, 9 or 11 digits) in one text; any characters other than digits,
such as <code>|</code>, spaces or dashes, may separate them.</p>
"""

CURRENT_INTRODUCTION = """
<p>The current plug-in registers 30 functions, each with one text parameter.
Characters beyond <code>Char&nbsp;(&nbsp;255&nbsp;)</code> are taken by the
low byte of their code (<code>Char&nbsp;(&nbsp;321&nbsp;)</code>, &#321;, counts
as <code>A</code>), and a character whose low byte is 0, such as
<code>Char&nbsp;(&nbsp;256&nbsp;)</code>, ends the parameter there. A parameter
longer than the function's limit gives an empty result. The results of the
dedicated fonts' functions are made for the fonts named with them; the
functions whose names start with <code>Quen_Uni_</code> all use the
Universal font.</p>
"""

CLASSIC_INTRODUCTION = """
<p>The classic plug-in offers 16 functions, each with one text parameter of
at most 255 characters, passed to the encoder as bytes; a longer parameter
gives an empty result, and a barcode function given an empty parameter
leaves its result as it was. Its results are meant for the
<i>Quenlix Classic</i> fonts where this page names them: the classic Code 128,
Interleaved 2 of 5 and Code 39 results use other codes than the current
plug-in's, so a field must change its font when it moves from one plug-in to
the other. Codabar, MSI, EAN/UPC and POSTNET results use the same fonts as
the current plug-in.</p>
"""

_DIGITS_DROPPED = "Every character that is not a digit is dropped, spaces and dashes included."

CURRENT_FUNCTIONS = [
    Function(
        "Quen_PluginVersion", "Version of the plug-in",
        "Returns the plug-in's version as a number: 703 is version 7.03.",
        "Any parameter; it is not read.",
        "&mdash;",
        examples=[Example("")],
    ),
    Function(
        "Quen_Code128", "Code 128, code sets chosen automatically",
        "Code 128 for any text of ASCII characters. The function picks the code sets itself: set C "
        "for runs of at least four digits (two digits per symbol character), set A for control "
        "characters and set B for the rest, and adds the modulo-103 check character. An FNC1 "
        "makes GS1-128: put <code>Char&nbsp;(&nbsp;202&nbsp;)</code> (&Ecirc;) or "
        "<code>Char&nbsp;(&nbsp;230&nbsp;)</code> (&aelig;) in the text where it belongs, first of "
        "all in front of the first application identifier.",
        "Printable ASCII (<code>Char&nbsp;(&nbsp;32&nbsp;)</code> to <code>Char&nbsp;(&nbsp;126&nbsp;)</code>), "
        "control characters 0 to 30, and FNC1. At most 255 characters.",
        "Other characters (<code>Char&nbsp;(&nbsp;31&nbsp;)</code>, <code>Char&nbsp;(&nbsp;127&nbsp;)</code> "
        "and above, letters with accents included) are left out of the barcode. An empty parameter "
        "gives a barcode without data. The result ends in a space, which the font draws as a quiet "
        "zone of 10 modules.",
        examples=[
            Example("Hello, World 123", "mixed text"),
            Example("123456", "digits only: set C from the start"),
            Example(FNC1 + "0112345678901231", "GS1-128: FNC1, then (01) and a GTIN"),
            Example("Grüße", "letters with accents are left out"),
            Example("AB" + chr(0x141) + "CD", "a character beyond Char ( 255 ) is read by its low byte"),
            Example("AB" + chr(0x100) + "CD", "a character whose low byte is 0 ends the parameter"),
            Example("A" * 256, "one character over the limit", shown="a text of 256 letters A"),
        ],
    ),
    Function(
        "Quen_Code128HR", "Human-readable line for Code 128",
        "The text to print under a <code>Quen_Code128</code> barcode: the printable characters of "
        "the parameter, and each GS1 application identifier that follows an FNC1 in parentheses. "
        "Show it in any text font.",
        "The same parameter as <code>Quen_Code128</code>; at most 255 characters.",
        "Control characters become spaces; characters above <code>Char&nbsp;(&nbsp;127&nbsp;)</code>, "
        "FNC1 included, are not printed.",
        examples=[
            Example(FNC1 + "0112345678901231"),
            Example(FNC1 + "10ABC", "FNC1 and the two-digit identifier 10"),
            Example("Hello" + chr(9) + "World", "a tab becomes a space"),
        ],
    ),
    Function(
        "Quen_Code128a", "Code 128, code set A only",
        "Code 128 in code set A, without switching sets, for those who choose the set themselves. "
        "Each character of the parameter is used as the font character of one symbol character: "
        "capital letters, digits and punctuation stand for themselves, and the characters "
        "<code>`</code> and <code>a</code> to <code>~</code> stand for the control characters NUL to "
        "RS, which set A puts at those places.",
        "Printable ASCII, at most 255 characters. Spaces before and after the text are removed.",
        "Nothing is dropped or changed: a character the font lacks (control characters, characters "
        "above <code>Char&nbsp;(&nbsp;126&nbsp;)</code>) draws a solid block and the barcode does "
        "not scan.",
        examples=[
            Example("CODE 128A"),
            Example("  ABC  ", "spaces around the text are removed"),
            Example("abc", "lower-case letters are control characters in set A"),
            Example("A_B" + chr(223), "ß: a character the font lacks"),
        ],
    ),
    Function(
        "Quen_Code128b", "Code 128, code set B only",
        "Code 128 in code set B, without switching sets: each character of the parameter is one "
        "symbol character, spaces included.",
        "Printable ASCII, at most 255 characters. Spaces before and after the text are kept.",
        "Nothing is dropped: a character the font lacks (control characters, characters above "
        "<code>Char&nbsp;(&nbsp;126&nbsp;)</code>) draws a solid block and the barcode does not "
        "scan.",
        examples=[
            Example("Code 128b"),
            Example(" abc ", "spaces around the text are encoded"),
        ],
    ),
    Function(
        "Quen_Code128c", "Code 128, code set C only",
        "Code 128 in code set C: the digits of the parameter, two per symbol character.",
        "Digits, at most 255 characters.",
        _DIGITS_DROPPED + " An odd number of digits gets a 0 <em>at the end</em>: 12345 is encoded "
        "as 12 34 50. A parameter without digits gives a barcode without data.",
        examples=[
            Example("12345678"),
            Example("12-34 56", "separators are dropped"),
            Example("12345", "odd number of digits"),
        ],
    ),
    Function(
        "Quen_I2of5", "Interleaved 2 of 5",
        "Interleaved 2 of 5 without a check digit: one font character per pair of digits, framed by "
        "the start and stop characters.",
        "Digits, at most 255 characters.",
        _DIGITS_DROPPED + " An odd number of digits gets a 0 in front. A parameter without digits "
        "gives only the start and stop characters.",
        examples=[
            Example("1234567890"),
            Example("12-345", "five digits: a 0 is put in front"),
        ],
    ),
    Function(
        "Quen_I2of5Mod10", "Interleaved 2 of 5 with check digit",
        "Interleaved 2 of 5 with a modulo-10 check digit (weights 3 and 1 from the right, as for "
        "GS1 numbers), padded with a 0 in front where needed to make the number of digits even.",
        "Digits, at most 255 characters.",
        _DIGITS_DROPPED + " A parameter without digits gives the number 00.",
        examples=[
            Example("1234567", "odd count: no padding"),
            Example("123456", "even count: a 0 in front"),
            Example("0061414199999", "an ITF-14 number without its check digit"),
        ],
    ),
    Function(
        "Quen_Codabar", "Codabar",
        "Codabar framed by the start character A and the stop character B, without a check "
        "character.",
        "The digits and <code>$ + - / . :</code>; at most 512 characters. Spaces before and after "
        "the text are removed.",
        "Every other character is dropped, the letters A to D included (the start and stop "
        "characters are always A and B; use <code>Quen_Uni_Codabar</code> to choose them).",
        examples=[
            Example("12-34.5"),
            Example("$19.99"),
            Example("A1B2", "letters are dropped"),
        ],
    ),
    Function(
        "Quen_Code39", "Code 39",
        "Code 39 without a check character, framed by <code>*</code>. Lower-case letters are "
        "written as capitals.",
        "Digits, capital and small letters, space and <code>- . $ / + %</code>; at most 512 "
        "characters.",
        "Nothing is dropped: spaces are written as <code>=</code>, the font's space symbol, and "
        "characters outside Code 39 go to the font unchanged, which draws a solid block for them "
        "(so does a <code>*</code> in the data, which would end the barcode early). An empty "
        "parameter gives an empty result.",
        examples=[
            Example("CODE 39"),
            Example("code39", "small letters become capitals"),
            Example("a_b", "an underscore is not in Code 39"),
        ],
    ),
    Function(
        "Quen_Code39Mod43", "Code 39 with check character",
        "Code 39 with the modulo-43 check character, framed by <code>*</code>.",
        "The same characters as <code>Quen_Code39</code>; at most 512 characters.",
        "Characters outside Code 39 are dropped and do not count for the check character. An empty "
        "parameter gives an empty result.",
        examples=[
            Example("CODE39"),
            Example("code 39", "small letters and a space"),
            Example("A_B", "the underscore is dropped"),
        ],
    ),
    Function(
        "Quen_Postnet", "POSTNET",
        "USPS POSTNET: the digits, a check digit and the frame bars.",
        "A ZIP code (5 digits), ZIP+4 (9 digits) or a delivery point code (11 digits), with or "
        "without a dash; at most 512 characters. The number of digits is not checked.",
        _DIGITS_DROPPED + " A parameter without digits gives the frame bars and the check digit 0; "
        "an empty parameter gives an empty result.",
        examples=[
            Example("12345"),
            Example("12345-6789", "ZIP+4"),
            Example("12345-6789-01", "delivery point"),
        ],
    ),
    Function(
        "Quen_EAN8", "EAN-8",
        "EAN-8 with its check digit. The check digit is always computed: one given in the "
        "parameter is replaced.",
        "7 digits (an 8th, the check digit, is ignored); at most 512 characters.",
        _DIGITS_DROPPED + " Digits after the 7th are ignored; with fewer than 7 digits the "
        "function encodes the number 0005000 instead. An empty parameter gives an empty result.",
        examples=[
            Example("1234567"),
            Example("12345679", "a wrong check digit is replaced"),
            Example("123", "too few digits"),
        ],
    ),
    Function(
        "Quen_EAN13", "EAN-13 with add-ons",
        "EAN-13 with its check digit, optionally followed by a 2-digit or 5-digit add-on. The "
        "leading digit is printed in front of the bars and encoded in the pattern of the first "
        "six digits. The check digit is always computed.",
        "12 digits, or 13 with the check digit; 14 or 15 digits for a 2-digit add-on, 17 or 18 "
        "for a 5-digit add-on (the add-on is always the last digits). Dashes and spaces may "
        "separate them, as in an ISBN. At most 512 characters.",
        "Non-digits are dropped. Any other number of digits (fewer than 12, 16, more than 18) "
        "encodes 0000000000000 instead. An empty parameter gives an empty result.",
        examples=[
            Example("5901234123457"),
            Example("590123412345712", "2-digit add-on 12"),
            Example("590123412345752495", "5-digit add-on 52495"),
            Example("978-3-16-148410-0", "an ISBN with dashes"),
            Example("123", "too few digits"),
        ],
    ),
    Function(
        "Quen_UPCa", "UPC-A with add-ons",
        "UPC-A with its check digit, optionally followed by a 2-digit or 5-digit add-on. The "
        "number system digit and the check digit are printed outside the bars.",
        "11 digits, or 12 with the check digit; 13 or 14 digits for a 2-digit add-on, 16 or 17 "
        "for a 5-digit add-on. At most 512 characters.",
        "Non-digits are dropped. Any other number of digits encodes 00000000000 instead. An empty "
        "parameter gives an empty result.",
        examples=[
            Example("03600029145"),
            Example("036000291452", "with its check digit"),
            Example("0360002914552495", "5-digit add-on"),
            Example("abc", "no digits"),
        ],
    ),
    Function(
        "Quen_MSI", "MSI",
        "MSI (MSI Plessey) with one modulo-10 check digit.",
        "Digits, any number of them; at most 512 characters.",
        _DIGITS_DROPPED + " A parameter without digits gives only the check digit 0; an empty "
        "parameter gives an empty result.",
        examples=[
            Example("1234567"),
            Example("12-34", "the dash is dropped"),
        ],
    ),
    Function(
        "Quen_UPCe", "UPC-E with add-ons",
        "UPC-E, the short form of UPC-A numbers with many zeros. Give either the UPC-E number "
        "(6 digits, 7 with the number system digit, 8 with the check digit too) or the full UPC-A "
        "number (11 or 12 digits, plus 2 or 5 add-on digits as for <code>Quen_UPCa</code>): the "
        "function compresses it. A UPC-A number that has no UPC-E form is drawn as UPC-A.",
        "6, 7, 8, 11, 12, 13, 14, 16 or 17 digits among the first 20 characters (18 digits: the "
        "first 11 count).",
        "Non-digits are dropped and characters after the 20th are not looked at. Any other number "
        "of digits gives an empty result.",
        examples=[
            Example("0123456", "UPC-E with number system 0"),
            Example("042100005264", "a UPC-A number with a UPC-E form"),
            Example("04210000526412", "with a 2-digit add-on"),
            Example("12345678901", "no UPC-E form: drawn as UPC-A"),
            Example("0123456000", "10 digits"),
        ],
    ),
    Function(
        "Quen_Uni_C128", "Code 128 for the Universal font",
        "Code 128 with automatic code sets, drawn with the Universal font's bar-and-space "
        "characters. FNC1 (for GS1-128) is the escape <code>~202</code> or "
        "<code>Char&nbsp;(&nbsp;202&nbsp;)</code>; <code>~212</code> to <code>~218</code> are an "
        "FNC1 that tells <code>Quen_Uni_C128HR</code> the length of the application identifier "
        "after it (2 to 8 digits), and <code>~197</code> is FNC2. With tilde escapes off, these "
        "markers can be given as the characters themselves "
        "(<code>Char&nbsp;(&nbsp;212&nbsp;)</code> and so on).",
        "ASCII text, the marker characters above and tilde escapes; at most 2048 characters, of "
        "which the first 512 are encoded.",
        "Characters Code 128 cannot carry are dropped (with escapes on, everything above "
        "<code>Char&nbsp;(&nbsp;126&nbsp;)</code> except FNC1). An empty parameter gives an empty "
        "result.",
        "Field 2: tilde escapes, 1 (default) or 0.",
        examples=[
            Example("Hello, World 123"),
            Example("~2020112345678901231", "FNC1 as an escape, then (01) and a GTIN"),
            Example("123~m0345", "~m03: the check digit of 123"),
            Example("a~b|0", "escapes off: the tilde is encoded"),
        ],
    ),
    Function(
        "Quen_Uni_C128A", "Code 128 set A for the Universal font",
        "Code 128 in code set A without switching sets: each character from "
        "<code>Char&nbsp;(&nbsp;32&nbsp;)</code> to <code>Char&nbsp;(&nbsp;138&nbsp;)</code> is one "
        "symbol character, whose value is its code minus 32. In set A the characters "
        "<code>`</code> and <code>a</code> to <code>~</code> therefore stand for control "
        "characters.",
        "The whole parameter is data, <code>|</code> included; at most 2048 characters, of which "
        "the first 512 are encoded.",
        "Other characters are dropped. An empty parameter gives an empty result.",
        examples=[
            Example("CODE128A"),
            Example("A|B", "the bar is data"),
        ],
    ),
    Function(
        "Quen_Uni_C128B", "Code 128 set B for the Universal font",
        "Code 128 in code set B without switching sets: each character from "
        "<code>Char&nbsp;(&nbsp;32&nbsp;)</code> to <code>Char&nbsp;(&nbsp;138&nbsp;)</code> is one "
        "symbol character, whose value is its code minus 32.",
        "The whole parameter is data; at most 2048 characters, of which the first 512 are "
        "encoded.",
        "Other characters are dropped. An empty parameter gives an empty result.",
        examples=[
            Example("Code 128b"),
            Example("Straße", "ß is dropped"),
        ],
    ),
    Function(
        "Quen_Uni_C128C", "Code 128 set C for the Universal font",
        "Code 128 in code set C: the digits of the parameter, two per symbol character.",
        "Digits; at most 2048 characters, of which the first 512 are read.",
        _DIGITS_DROPPED + " An odd number of digits gets a 0 <em>in front</em> (unlike "
        "<code>Quen_Code128c</code>). An empty parameter gives an empty result.",
        examples=[
            Example("123456"),
            Example("12345", "odd number of digits"),
        ],
    ),
    Function(
        "Quen_Uni_UCC128", "GS1-128 (UCC/EAN-128) for the Universal font",
        "GS1-128: <code>Quen_Uni_C128</code> with an FNC1 in front of the data (unless the data "
        "already starts with one) and tilde escapes always on. Write further FNC1s, after "
        "application identifiers of variable length, as <code>~202</code>.",
        "Application identifiers and their data, without parentheses; at most 2048 characters, "
        "of which the first 512 are encoded.",
        "As <code>Quen_Uni_C128</code>. Parentheses are not removed: they would be encoded as "
        "data.",
        examples=[
            Example("0112345678901231"),
            Example("0112345678901231~20210ABC123", "GTIN, FNC1, then lot (10)"),
            Example("(01)12345678901231", "parentheses are encoded as data"),
        ],
    ),
    Function(
        "Quen_Uni_Postnet", "POSTNET for the Universal font",
        "USPS POSTNET drawn with the Universal font's postal bars: frame bar, digits, check digit, "
        "frame bar.",
        "Digits (5, 9 or 11 are usual; the count is not checked); at most 2048 characters, of "
        "which the first 512 are read.",
        _DIGITS_DROPPED + " A parameter without digits gives the frame bars (and the check digit "
        "0). An empty parameter gives an empty result.",
        "Field 2: check digit, 1 (default) or 0.",
        examples=[
            Example("12345-6789"),
            Example("12345-6789|0", "without check digit"),
        ],
    ),
    Function(
        "Quen_Uni_Planet", "PLANET for the Universal font",
        "USPS PLANET, the tall-and-short counterpart of POSTNET, drawn with the Universal font's "
        "postal bars.",
        "Digits (11 or 13 are usual; the count is not checked); at most 2048 characters, of "
        "which the first 512 are read.",
        _DIGITS_DROPPED + " A parameter without digits, or an empty one, gives an empty result.",
        "Field 2: check digit, 1 (default) or 0.",
        examples=[
            Example("12345678901"),
            Example("abc", "no digits"),
        ],
    ),
    Function(
        "Quen_Uni_C128HR", "Human-readable line for the Universal Code 128",
        "The text to print under a <code>Quen_Uni_C128</code> or <code>Quen_Uni_UCC128</code> "
        "barcode: the data, with each GS1 application identifier after an FNC1 in parentheses. "
        "With the markers <code>~212</code> to <code>~218</code> (or "
        "<code>Char&nbsp;(&nbsp;212&nbsp;)</code> to <code>Char&nbsp;(&nbsp;218&nbsp;)</code>) you set "
        "the identifier's length (2 to 8 digits) yourself; after a plain FNC1 it is guessed from the "
        "identifier's first digits. Show it in any text font.",
        "The same parameter as <code>Quen_Uni_C128</code>.",
        "Control characters become spaces.",
        "Field 2: tilde escapes, 1 (default) or 0.",
        examples=[
            Example("~2020112345678901231"),
            Example(chr(218) + "0123456789", "Char ( 218 ): an identifier of 8 digits"),
        ],
    ),
    Function(
        "Quen_Uni_C39", "Code 39 for the Universal font",
        "Code 39 at a chosen ratio, with or without the modulo-43 check character.",
        "Digits, letters (small ones become capitals), space and <code>- . $ / + %</code>; at "
        "most 2048 characters, of which the first 512 are read.",
        "Other characters, <code>*</code> included, are dropped. An empty parameter gives an "
        "empty result.",
        "Field 2: ratio, 2 (default), 2.5 or 3. Field 3: check character, 0 (default) or 1.",
        examples=[
            Example("CODE39"),
            Example("Code 39|3|1", "ratio 3, check character"),
            Example("a-1|2.5|1", "ratio 2.5"),
            Example("A1|2,5", "a comma is not a decimal point: ratio 2"),
        ],
    ),
    Function(
        "Quen_Uni_I2of5", "Interleaved 2 of 5 for the Universal font",
        "Interleaved 2 of 5 at a chosen ratio, with or without the modulo-10 check digit; a 0 is "
        "put in front when the number of digits is odd.",
        "Digits; at most 2048 characters, of which the first 512 are read.",
        _DIGITS_DROPPED + " A parameter without digits gives the start and stop pattern only. An "
        "empty parameter gives an empty result.",
        "Field 2: ratio, 2 (default), 2.5 or 3. Field 3: check digit, 0 (default) or 1.",
        examples=[
            Example("123456"),
            Example("1234567|3|1", "ratio 3, check digit"),
            Example("12-34-56|2.5", "ratio 2.5"),
        ],
    ),
    Function(
        "Quen_Uni_MSI", "MSI for the Universal font",
        "MSI at a chosen ratio, with or without the modulo-10 check digit.",
        "Digits; at most 2048 characters, of which the first 512 are read.",
        _DIGITS_DROPPED + " A parameter without digits, or an empty one, gives an empty result.",
        "Field 2: ratio, 2 (default), 2.5 or 3. Field 3: check digit, 1 (default) or 0.",
        examples=[
            Example("1234"),
            Example("1234567|3|0", "ratio 3, no check digit"),
            Example("abc", "no digits"),
        ],
    ),
    Function(
        "Quen_Uni_Codabar", "Codabar for the Universal font",
        "Codabar at a chosen ratio with chosen start and stop characters, without a check "
        "character.",
        "The digits and <code>- $ : / . +</code>; at most 2048 characters, of which the first 512 "
        "are read.",
        "Other characters are skipped. The letters A to D (small ones too) inside the data are "
        "drawn as start/stop characters, which scanners take as the end of the barcode: leave "
        "them out. An empty parameter gives an empty result.",
        "Field 2: ratio, 2 (default), 2.5 or 3. Field 3: start character, A (default), B, C or D. "
        "Field 4: stop character, B (default), A, C or D.",
        examples=[
            Example("1234"),
            Example("12-34|3|C|D", "ratio 3, start C, stop D"),
            Example("$19.99|2.5|a|d", "small letters are not accepted: A and A"),
        ],
    ),
    Function(
        "Quen_Uni_OneCode", "USPS Intelligent Mail (OneCode)",
        "The USPS Intelligent Mail barcode: 65 bars of four kinds, drawn with the Universal "
        "font's 4-state bars.",
        "A 20-digit tracking code followed by a routing code of none, 5, 9 or 11 digits; any "
        "non-digits between them are ignored. At most 2048 characters, of which the first 512 are "
        "read.",
        "Any other number of digits gives the text <code>Incorrct data</code> (spelt so) instead "
        "of a barcode. An empty parameter gives an empty result.",
        "None: write tracking and routing code in one text, for example "
        "<code>01234567094987654321|01234567891</code>.",
        examples=[
            Example("01234567094987654321|01234567891", "tracking and 11-digit routing code"),
            Example("0004 0123 4562 0080 0001", "tracking code only, with spaces"),
            Example("12345", "wrong number of digits"),
        ],
    ),
]

_SAME_AS_CURRENT = "As <code>{0}</code> of the current plug-in; the parameter is at most 255 characters."

CLASSIC_FUNCTIONS = [
    Function(
        "Quen-PluginVersion", "Version of the plug-in",
        "Returns the plug-in's name and version as text.",
        "Any parameter; it is not read.",
        "&mdash;",
        examples=[Example("")],
    ),
    Function(
        "Quen-Code128", "Code 128, code sets chosen automatically",
        "The same text as <code>Quen_Code128</code>, in the codes of the Quenlix Classic Code 128 "
        "font.",
        _SAME_AS_CURRENT.format("Quen_Code128"),
        "As <code>Quen_Code128</code>.",
        examples=[
            Example("Hello, World 123"),
            Example(FNC1 + "0112345678901231", "GS1-128"),
        ],
    ),
    Function(
        "Quen-Code128a", "Code 128, code set A only",
        "The same text as <code>Quen_Code128a</code>, in the codes of the Quenlix Classic Code 128 "
        "font.",
        _SAME_AS_CURRENT.format("Quen_Code128a"),
        "As <code>Quen_Code128a</code>.",
        examples=[Example("CODE 128A")],
    ),
    Function(
        "Quen-Code128b", "Code 128, code set B only",
        "The same text as <code>Quen_Code128b</code>, in the codes of the Quenlix Classic Code 128 "
        "font.",
        _SAME_AS_CURRENT.format("Quen_Code128b"),
        "As <code>Quen_Code128b</code>.",
        examples=[Example("Code 128b")],
    ),
    Function(
        "Quen-Code128c", "Code 128, code set C only",
        "The same text as <code>Quen_Code128c</code>, in the codes of the Quenlix Classic Code 128 "
        "font.",
        _SAME_AS_CURRENT.format("Quen_Code128c"),
        "As <code>Quen_Code128c</code>: an odd number of digits gets a 0 at the end.",
        examples=[Example("12345678"), Example("99999", "odd number of digits")],
    ),
    Function(
        "Quen-Postnet", "POSTNET",
        "The same text as <code>Quen_Postnet</code>, for the Quenlix POSTNET font.",
        _SAME_AS_CURRENT.format("Quen_Postnet"),
        _DIGITS_DROPPED,
        examples=[Example("12345-6789")],
    ),
    Function(
        "Quen-I2of5", "Interleaved 2 of 5",
        "The same text as <code>Quen_I2of5</code>, in the codes of the Quenlix Classic "
        "Interleaved 2 of 5 font.",
        _SAME_AS_CURRENT.format("Quen_I2of5"),
        "As <code>Quen_I2of5</code>.",
        examples=[Example("1234567890"), Example("123499", "the pair 99")],
    ),
    Function(
        "Quen-I2of5Mod10", "Interleaved 2 of 5 with check digit",
        "The same text as <code>Quen_I2of5Mod10</code>, in the codes of the Quenlix Classic "
        "Interleaved 2 of 5 font.",
        _SAME_AS_CURRENT.format("Quen_I2of5Mod10"),
        "As <code>Quen_I2of5Mod10</code>.",
        examples=[Example("1234567")],
    ),
    Function(
        "Quen-Code39", "Code 39",
        "Code 39 for the Quenlix Classic Code 39 font, whose start and stop character is "
        "<code>!</code>.",
        "Digits, capital and small letters, space and <code>- . $ / + %</code>; at most 255 "
        "characters. Spaces before and after the text are removed.",
        "As <code>Quen_Code39</code>: nothing is dropped, spaces inside the text become "
        "<code>=</code>, and characters outside Code 39 draw a solid block.",
        examples=[Example(" code 39 ", "outer spaces removed"), Example("A*B", "a * in the data")],
    ),
    Function(
        "Quen-Code39Mod43", "Code 39 with check character",
        "Code 39 with the modulo-43 check character for the Quenlix Classic Code 39 font.",
        "As <code>Quen-Code39</code>.",
        "Characters outside Code 39 are dropped and not counted; spaces before and after the text "
        "are neither printed nor counted.",
        examples=[Example("CODE39"), Example(" code39 ", "outer spaces removed")],
    ),
    Function(
        "Quen-Codabar", "Codabar",
        "The same text as <code>Quen_Codabar</code>, for the Quenlix Codabar font.",
        _SAME_AS_CURRENT.format("Quen_Codabar"),
        "As <code>Quen_Codabar</code>.",
        examples=[Example("12-34.5")],
    ),
    Function(
        "Quen-EAN8", "EAN-8",
        "EAN-8 with its check digit, followed by a space, for the Quenlix EAN UPC font.",
        "Exactly 7 digits (spaces around them are removed); at most 255 characters.",
        "Any other number of digits, 8 with a check digit included, gives an empty result.",
        examples=[Example("1234567"), Example("12345670", "8 digits")],
    ),
    Function(
        "Quen-EAN13", "EAN-13 with add-ons",
        "EAN-13 with its check digit and an optional add-on, followed by a space, for the "
        "Quenlix EAN UPC font.",
        "As <code>Quen_EAN13</code>; at most 255 characters.",
        "Non-digits are dropped. With a number of digits that fits no form there is no default "
        "number: the first 12 digits are used, or all of them, and fewer than 12 give an "
        "incomplete barcode that does not scan.",
        examples=[
            Example("5901234123457"),
            Example("590123412345712", "2-digit add-on"),
            Example("12345", "too few digits: an incomplete barcode", scans=False),
        ],
    ),
    Function(
        "Quen-UPCa", "UPC-A with add-ons",
        "UPC-A with its check digit and an optional add-on, followed by a space, for the Quenlix "
        "EAN UPC font.",
        "As <code>Quen_UPCa</code>; at most 255 characters.",
        "Non-digits are dropped. With a number of digits that fits no form there is no default "
        "number: the first 11 digits are used, or all of them, and fewer than 11 give an "
        "incomplete barcode that does not scan.",
        examples=[Example("03600029145"), Example("0360002914512", "2-digit add-on")],
    ),
    Function(
        "Quen-MSI", "MSI",
        "MSI with a modulo-10 check digit, for the Quenlix MSI font. The check digit counts the "
        "digit positions from the left, so for an even number of digits it differs from the one "
        "<code>Quen_MSI</code> computes.",
        "Digits; at most 255 characters.",
        _DIGITS_DROPPED,
        examples=[Example("1234"), Example("1234567")],
    ),
    Function(
        "Quen-Code128HR", "Human-readable line for Code 128",
        "As <code>Quen_Code128HR</code>.",
        _SAME_AS_CURRENT.format("Quen_Code128HR"),
        "As <code>Quen_Code128HR</code>.",
        examples=[Example(FNC1 + "0112345678901231")],
    ),
]

# Examples set in the ink-spread variants, beside the plain fonts.
INK_SPREAD_EXAMPLES = [
    ("Quen_EAN13", "5901234123457"),
    ("Quen_Code128", "Hello, World 123"),
    ("Quen_Uni_C39", "CODE39|3"),
    ("Quen_Uni_OneCode", "01234567094987654321|01234567891"),
]
