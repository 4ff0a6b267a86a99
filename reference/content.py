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
the last field a function uses is ignored. In these functions a
<code>|</code> always ends the data: it cannot be encoded (in Quen_Uni_C128
write it as <code>~124</code>). Quen_Uni_C128A, Quen_Uni_C128B, Quen_Uni_C128C
and Quen_Uni_UCC128 take no options: for them <code>|</code> is data. In
Quen_Uni_OneCode it is one of the characters that may separate the tracking
code from the routing code.</p>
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
<p>No function reports an error: input it cannot use is dropped, replaced,
cut or refused with the empty text, and the result is often a barcode that
scans as something else. Each function's <b>input rules</b> say what happens
to each kind of input, with an example whose result was computed when this
page was built: <i>What you get</i> is the result FileMaker receives (for a
barcode, its width and character codes), <i>What a scanner reads</i> is what
ZXing (or, where ZXing reads nothing, zbar) reads in the drawing library's
picture of that result. Rules marked <span class="bad-tag">not as
typed</span> are input that the barcode does not carry as it was typed.</p>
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


# ---------------------------------------------------------------------------
# Input rules: for each function, what happens to each kind of input, each
# rule with an input whose result the page computes. A rule marked bad shows
# input that the function does not take as typed (dropped, replaced, cut or
# refused): the result shows what the user gets instead.


@dataclass
class Rule:
    rule: str           # what the function does with such input (HTML)
    parameter: str
    bad: bool = False
    shown: str = ""     # how the parameter is written on the page, when not as a formula


FNC1_OTHER = chr(230)   # the second FNC1 character of the dedicated Code 128 functions
TAB = chr(9)


def _over(limit, character="1"):
    return Rule(f"More than {limit} characters: refused with the empty text", character * (limit + 1), bad=True,
                shown=f"a text of {limit + 1} characters {character}")


def _low_byte():
    return Rule("A character beyond <code>Char&nbsp;(&nbsp;255&nbsp;)</code> counts as the character of its low "
                "byte: &#321; (321 = 256 + 65) is <code>A</code>", "AB" + chr(0x141) + "CD", bad=True)


def _zero_unit():
    return Rule("A character whose low byte is 0, such as <code>Char&nbsp;(&nbsp;256&nbsp;)</code>, ends the "
                "parameter there", "AB" + chr(0x100) + "CD", bad=True)


def _first_512(character="1"):
    return Rule("Only the first 512 characters are read; up to 2048 are accepted", character * 600, bad=True,
                shown=f"a text of 600 characters {character}")


_EMPTY = Rule("Empty parameter: the empty text", "")

RULES = {
    "Quen_PluginVersion": [Rule("The parameter is not read", "anything")],
    "Quen_Code128": [
        Rule("Printable ASCII in set B; a run of four or more digits in set C", "ABC 1234"),
        Rule("Control characters 0 to 30 in set A", "A" + TAB + "B"),
        Rule("FNC1 for GS1-128: <code>Char&nbsp;(&nbsp;202&nbsp;)</code>", FNC1 + "0112345678901231"),
        Rule("FNC1 for GS1-128: <code>Char&nbsp;(&nbsp;230&nbsp;)</code> does the same",
             FNC1_OTHER + "0112345678901231"),
        Rule("An FNC1 after a variable-length identifier ends it", FNC1 + "10ABC" + FNC1 + "21XYZ"),
        Rule("Letters with accents, &euro; and all characters above <code>Char&nbsp;(&nbsp;126&nbsp;)</code> "
             "other than FNC1 are dropped", "Grüße €", bad=True),
        Rule("<code>Char&nbsp;(&nbsp;31&nbsp;)</code> and <code>Char&nbsp;(&nbsp;127&nbsp;)</code> are dropped",
             "A" + chr(31) + "B" + chr(127) + "C", bad=True),
        _low_byte(), _zero_unit(), _over(255, "A"),
        Rule("Empty parameter: a barcode without data", ""),
    ],
    "Quen_Code128HR": [
        Rule("Printable characters are printed as typed", "ABC 123"),
        Rule("An FNC1 and the application identifier after it: the identifier in parentheses",
             FNC1 + "0112345678901231"),
        Rule("The identifier's length is taken from its first digits", FNC1 + "10ABC" + FNC1 + "3101123456"),
        Rule("Control characters become spaces", "A" + TAB + "B", bad=True),
        Rule("Characters above <code>Char&nbsp;(&nbsp;127&nbsp;)</code> are not printed", "Grüße", bad=True),
        _over(255, "A"),
    ],
    "Quen_Code128a": [
        Rule("Capitals, digits and punctuation stand for themselves", "CODE 128A"),
        Rule("Spaces before and after the text are removed", "  ABC  ", bad=True),
        Rule("Small letters and <code>`</code>: the control characters of set A", "abc", bad=True),
        Rule("A character the font lacks is passed on: the barcode does not scan", "A_B" + chr(223), bad=True),
        _over(255, "A"),
    ],
    "Quen_Code128b": [
        Rule("Printable ASCII, one symbol character each", "Code 128b"),
        Rule("Spaces before and after the text are kept", " abc ", bad=True),
        Rule("<code>Char&nbsp;(&nbsp;202&nbsp;)</code> is passed on, but this plug-in's Code 128 font has no "
             "character for it: the barcode does not scan (use <code>Quen_Code128</code> for FNC1)", FNC1 + "0112",
             bad=True),
        Rule("A character the font lacks is passed on: the barcode does not scan", "Grüße", bad=True),
        _over(255, "A"),
    ],
    "Quen_Code128c": [
        Rule("Digits, two per symbol character", "12345678"),
        Rule("Every other character is dropped", "12-34 56", bad=True),
        Rule("An odd number of digits gets a 0 at the end", "12345", bad=True),
        Rule("No digits: a barcode without data", "abc", bad=True),
        _over(255),
    ],
    "Quen_I2of5": [
        Rule("Digits, in pairs", "1234567890"),
        Rule("An odd number of digits gets a 0 in front", "12345", bad=True),
        Rule("Every other character is dropped", "12-34 56 AB", bad=True),
        Rule("No digits: only the start and stop characters", "abc", bad=True),
        _over(255),
    ],
    "Quen_I2of5Mod10": [
        Rule("The check digit is added; with it the count is even, so no 0 is needed", "1234567"),
        Rule("An even count gets a 0 in front, then the check digit", "123456", bad=True),
        Rule("A check digit already in the parameter is taken as data and another is added", "12345670",
             bad=True),
        Rule("No digits: the number 00", "abc", bad=True),
        _over(255),
    ],
    "Quen_Codabar": [
        Rule("Digits and <code>$ + - / . :</code>, framed by A and B", "$19.99"),
        Rule("Spaces before and after the text are removed", "  123  "),
        Rule("Every other character is dropped, spaces inside and the letters A to D included", "A1 B2",
             bad=True),
        _over(512),
    ],
    "Quen_Code39": [
        Rule("Capitals, digits, space and <code>- . $ / + %</code>", "CODE 39"),
        Rule("Small letters become capitals", "code39"),
        Rule("Other characters are passed on: the font draws a block and the barcode does not scan", "a_b",
             bad=True),
        Rule("A <code>*</code> in the data is passed on, and scanners stop at it", "AB*CD", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_Code39Mod43": [
        Rule("The modulo-43 check character is added", "CODE39"),
        Rule("Small letters become capitals", "code 39"),
        Rule("Characters outside Code 39 are dropped and not counted", "A_B", bad=True),
        Rule("Nothing valid: the check character 0 alone", "_", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_Postnet": [
        Rule("ZIP code, ZIP+4 or delivery point, with the check digit added", "12345-6789"),
        Rule("The number of digits is not checked", "1234", bad=True),
        Rule("No digits: the frame bars and the check digit 0", "ABC", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_EAN8": [
        Rule("7 digits: the check digit is added", "1234567"),
        Rule("8 digits with the right check digit", "12345670"),
        Rule("A wrong check digit is replaced", "12345679", bad=True),
        Rule("Digits after the 8th are ignored", "1234567012345", bad=True),
        Rule("Fewer than 7 digits: the number 0005000 instead", "123", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_EAN13": [
        Rule("12 digits: the check digit is added", "590123412345"),
        Rule("13 digits with the right check digit", "5901234123457"),
        Rule("A wrong check digit is replaced", "5901234123450", bad=True),
        Rule("Dashes and spaces are dropped, as in an ISBN", "978-3-16-148410-0"),
        Rule("A leading 0: the UPC-A number in EAN-13 form", "0036000291452"),
        Rule("14 or 15 digits: a 2-digit add-on", "590123412345712"),
        Rule("17 or 18 digits: a 5-digit add-on", "590123412345752495"),
        Rule("No digits: the number 0000000000000 instead", "abc", bad=True),
        Rule("11 digits: the number 0000000000000 instead", "12345678901", bad=True),
        Rule("16 digits: the number 0000000000000 instead, not the first 12", "1234567890123456", bad=True),
        Rule("19 digits or more: the number 0000000000000 instead", "1234567890123456789", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_UPCa": [
        Rule("11 digits: the check digit is added; the first digit is the number system", "03600029145"),
        Rule("12 digits with the right check digit", "036000291452"),
        Rule("A wrong check digit is replaced", "036000291459", bad=True),
        Rule("Any digit may be the number system digit", "53600029145"),
        Rule("13 or 14 digits: a 2-digit add-on", "0360002914512"),
        Rule("16 or 17 digits: a 5-digit add-on", "0360002914552495"),
        Rule("No digits: the number 00000000000 instead", "abc", bad=True),
        Rule("15 digits: the number 00000000000 instead", "036000291452123", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_MSI": [
        Rule("Digits, with the modulo-10 check digit", "1234567"),
        Rule("Every other character is dropped", "12-34", bad=True),
        Rule("No digits: the check digit 0 alone", "abc", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_UPCe": [
        Rule("6 digits: number system 0, the check digit is added", "123456"),
        Rule("7 digits: the number system digit and the 6 digits", "0123456"),
        Rule("8 digits with the right check digit", "01234565"),
        Rule("A wrong check digit is replaced", "01234569", bad=True),
        Rule("Number system 1", "1123456"),
        Rule("A number system other than 0 and 1 is not refused", "2123456", bad=True),
        Rule("A UPC-A number with a UPC-E form is compressed", "042100005264"),
        Rule("A UPC-A number without a UPC-E form: a UPC-A symbol", "12345678901", bad=True),
        Rule("11 digits are always a UPC-A number, also when they were meant as UPC-E and an add-on",
             "01234565123", bad=True),
        Rule("With a 2-digit add-on (13 or 14 digits of a UPC-A number)", "04210000526412"),
        Rule("Another number of digits (here 10): the empty text", "0123456000", bad=True),
        Rule("Only the first 20 characters are looked at", "0 4 2 1 0 0 0 0 5 2 6 4", bad=True),
        _EMPTY, _over(512),
    ],
    "Quen_Uni_C128": [
        Rule("ASCII text, code sets chosen automatically", "Hello, World 123"),
        Rule("<code>|</code> ends the data: what follows is the tilde option, not data", "SKU|42", bad=True),
        Rule("<code>~</code> and three digits is the character with that code: <code>~123</code> is "
             "<code>{</code>", "AB~123X", bad=True),
        Rule("<code>~126</code> is a tilde", "A~126B"),
        Rule("A tilde without three digits after it is kept as a tilde", "A~B"),
        Rule("<code>~202</code> is FNC1", "~2020112345678901231"),
        Rule("<code>Char&nbsp;(&nbsp;202&nbsp;)</code> is FNC1 too", FNC1 + "0112345678901231"),
        Rule("<code>~212</code> to <code>~218</code>: FNC1, and the identifier's length for "
             "<code>Quen_Uni_C128HR</code>", "~2180123456789"),
        Rule("<code>~197</code> is FNC2", "~197AB"),
        Rule("<code>~mNN</code>: the GS1 check digit of the NN digits before it", "123~m0345"),
        Rule("With escapes off (<code>|0</code>) a tilde is data", "a~b|0"),
        Rule("Characters above <code>Char&nbsp;(&nbsp;126&nbsp;)</code> other than the markers are dropped",
             "Grüße €", bad=True),
        _low_byte(), _first_512("A"), _over(2048, "A"), _EMPTY,
    ],
    "Quen_Uni_C128A": [
        Rule("Capitals, digits and punctuation in set A", "CODE128A"),
        Rule("<code>|</code> is data", "A|B"),
        Rule("Small letters are control characters in set A", "abc", bad=True),
        Rule("Characters below <code>Char&nbsp;(&nbsp;32&nbsp;)</code> are dropped", "A" + TAB + "B", bad=True),
        _first_512("A"), _over(2048, "A"), _EMPTY,
    ],
    "Quen_Uni_C128B": [
        Rule("Printable ASCII in set B", "Code 128b"),
        Rule("<code>|</code> is data", "SKU|42"),
        Rule("Characters beyond <code>Char&nbsp;(&nbsp;138&nbsp;)</code> are dropped", "Straße", bad=True),
        _first_512("A"), _over(2048, "A"), _EMPTY,
    ],
    "Quen_Uni_C128C": [
        Rule("Digits, two per symbol character", "123456"),
        Rule("An odd number of digits gets a 0 in front", "12345", bad=True),
        Rule("Every other character is dropped", "12a34", bad=True),
        _first_512(), _over(2048), _EMPTY,
    ],
    "Quen_Uni_UCC128": [
        Rule("Application identifiers and data: the FNC1 in front is added", "0112345678901231"),
        Rule("<code>~202</code> ends a variable-length field", "0112345678901231~20210ABC123"),
        Rule("Data that starts with FNC1 gets no second one", FNC1 + "0112345678901231"),
        Rule("Parentheses are encoded as data", "(01)12345678901231", bad=True),
        Rule("<code>|</code> is data", "10ABC|1", bad=True),
        Rule("Data that starts with one of the markers <code>Char&nbsp;(&nbsp;212&nbsp;)</code> to "
             "<code>Char&nbsp;(&nbsp;218&nbsp;)</code> gets no FNC1 of its own", chr(212) + "0112345678901231"),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_Postnet": [
        Rule("Digits, with the check digit", "12345-6789"),
        Rule("<code>|0</code>: without the check digit", "12345-6789|0"),
        Rule("The number of digits is not checked", "1234", bad=True),
        Rule("No digits: the frame bars and the check digit 0", "abc", bad=True),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_Planet": [
        Rule("Digits, with the check digit", "12345678901"),
        Rule("<code>|0</code>: without the check digit", "12345678901|0"),
        Rule("No digits: the empty text", "abc", bad=True),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_C128HR": [
        Rule("FNC1 and a GS1 identifier: the identifier in parentheses", "~2020112345678901231"),
        Rule("<code>Char&nbsp;(&nbsp;218&nbsp;)</code>: an identifier of 8 digits", chr(218) + "0123456789"),
        Rule("A marker for more digits than follow falls back to 2", chr(218) + "0123", bad=True),
        Rule("Control characters become spaces", "A" + TAB + "B", bad=True),
        Rule("<code>|0</code>: escapes off, the tilde is printed", "~202|0"),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_C39": [
        Rule("Ratio 2 (default), no check character", "A1"),
        Rule("Ratio 2.5", "A1|2.5"),
        Rule("Ratio 3", "A1|3"),
        Rule("Any other ratio is 2", "A1|4", bad=True),
        Rule("A decimal comma is not read: <code>2,5</code> is 2", "A1|2,5", bad=True),
        Rule("<code>||1</code>: the check character, at the default ratio", "A1||1"),
        Rule("Small letters become capitals", "a-1"),
        Rule("Characters outside Code 39, <code>*</code> included, are dropped", "A*B#C", bad=True),
        _first_512("A"), _over(2048), _EMPTY,
    ],
    "Quen_Uni_I2of5": [
        Rule("Digits at ratio 2, no check digit", "123456"),
        Rule("An odd number of digits gets a 0 in front", "12345", bad=True),
        Rule("<code>||1</code>: the check digit", "1234||1"),
        Rule("Ratio 3", "123456|3"),
        Rule("Any other ratio is 2", "123456|5", bad=True),
        Rule("Every other character is dropped", "12-34-56", bad=True),
        Rule("No digits: the start and stop pattern only", "abc", bad=True),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_MSI": [
        Rule("Digits with the check digit, ratio 2", "1234"),
        Rule("<code>||0</code>: without the check digit", "1234||0"),
        Rule("Ratio 2.5", "1234|2.5"),
        Rule("Every other character is dropped", "12-34", bad=True),
        Rule("No digits: the empty text", "abc", bad=True),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_Codabar": [
        Rule("Digits and <code>- $ : / . +</code>, start A and stop B", "1234"),
        Rule("Ratio 3, start C, stop D", "12-34|3|C|D"),
        Rule("Start and stop must be capitals A to D; anything else is A", "$19.99|2.5|a|d", bad=True),
        Rule("A letter A to D in the data is drawn as a start/stop character", "1B2", bad=True),
        Rule("Other characters are dropped", "12 34#", bad=True),
        _over(2048), _EMPTY,
    ],
    "Quen_Uni_OneCode": [
        Rule("Tracking code (20 digits) <code>|</code> routing code (11 digits)",
             "01234567094987654321|01234567891"),
        Rule("Routing code of 5 digits", "00040123456200800001|12345"),
        Rule("Routing code of 9 digits", "00040123456200800001|123456789"),
        Rule("Tracking code only; spaces and dashes are ignored", "0004 0123 4562 0080 0001"),
        Rule("Any other number of digits: the error text", "12345", bad=True),
        Rule("21 digits: the error text", "000401234562008000012", bad=True),
        Rule("No digits: the error text", "abc", bad=True),
        Rule("A second digit above 4 (the barcode identifier) is encoded without a complaint",
             "00940123456200800001", bad=True),
        _over(2048), _EMPTY,
    ],
    # The classic plug-in.
    "Quen-PluginVersion": [Rule("The parameter is not read", "anything")],
    "Quen-Code128": [
        Rule("As <code>Quen_Code128</code>", "ABC 1234"),
        Rule("FNC1 for GS1-128: <code>Char&nbsp;(&nbsp;202&nbsp;)</code>", FNC1 + "0112345678901231"),
        Rule("Letters with accents are dropped", "Grüße", bad=True),
        _over(255, "A"),
        Rule("Empty parameter: the result is left as it was (empty in a new calculation)", ""),
    ],
    "Quen-Code128a": [
        Rule("As <code>Quen_Code128a</code>", "CODE 128A"),
        Rule("Small letters: the control characters of set A", "abc", bad=True),
        _over(255, "A"),
    ],
    "Quen-Code128b": [
        Rule("As <code>Quen_Code128b</code>", "Code 128b"),
        Rule("A character the font lacks is passed on: the barcode does not scan", "Grüße", bad=True),
        _over(255, "A"),
    ],
    "Quen-Code128c": [
        Rule("As <code>Quen_Code128c</code>", "12345678"),
        Rule("An odd number of digits gets a 0 at the end", "12345", bad=True),
        _over(255),
    ],
    "Quen-Postnet": [
        Rule("As <code>Quen_Postnet</code>", "12345"),
        Rule("The number of digits is not checked", " 123", bad=True),
        _over(255),
    ],
    "Quen-I2of5": [
        Rule("As <code>Quen_I2of5</code>", "1234567890"),
        Rule("An odd number of digits gets a 0 in front", "12345", bad=True),
        _over(255),
    ],
    "Quen-I2of5Mod10": [
        Rule("As <code>Quen_I2of5Mod10</code>", "1234567"),
        Rule("Every other character is dropped", "12-34-56", bad=True),
        _over(255),
    ],
    "Quen-Code39": [
        Rule("Spaces around the text are removed, small letters become capitals", " code 39 "),
        Rule("Other characters are passed on: the barcode does not scan", "a_b", bad=True),
        Rule("Only spaces: a barcode without data", "   ", bad=True),
        _over(255),
    ],
    "Quen-Code39Mod43": [
        Rule("The check character is added; outer spaces are neither printed nor counted", " code39 "),
        Rule("Characters outside Code 39 are dropped", "A_B", bad=True),
        _over(255),
    ],
    "Quen-Codabar": [
        Rule("As <code>Quen_Codabar</code>", "12-34.5"),
        Rule("Letters are dropped", "A1B2", bad=True),
        _over(255),
    ],
    "Quen-EAN8": [
        Rule("7 digits, also with spaces around them", " 1234567 "),
        Rule("8 digits, the check digit included: the empty text", "12345670", bad=True),
        Rule("Fewer than 7 digits: the empty text", "123456", bad=True),
        _over(255),
    ],
    "Quen-EAN13": [
        Rule("12 digits", "123456789012"),
        Rule("14 digits: a 2-digit add-on", "12345678901212"),
        Rule("16 digits: the first 12, no add-on", "1234567890123456", bad=True),
        Rule("11 digits: an incomplete barcode", "12345678901", bad=True),
        Rule("No digits: an incomplete barcode", "abc", bad=True),
        _over(255),
    ],
    "Quen-UPCa": [
        Rule("11 digits", "03600029145"),
        Rule("13 digits: a 2-digit add-on", "0360002914512"),
        Rule("19 digits: the first 11, no add-on", "0360002914599999999", bad=True),
        Rule("5 digits: an incomplete barcode", "12345", bad=True),
        _over(255),
    ],
    "Quen-MSI": [
        Rule("Odd number of digits: the same check digit as <code>Quen_MSI</code>", "1234567"),
        Rule("Even number of digits: another check digit than <code>Quen_MSI</code>", "1234", bad=True),
        Rule("No digits: the check digit 0 alone", "abc", bad=True),
        _over(255),
    ],
    "Quen-Code128HR": [
        Rule("As <code>Quen_Code128HR</code>", FNC1 + "0112345678901231"),
        Rule("Control characters become spaces", "A" + TAB + "B", bad=True),
        _over(255, "A"),
    ],
}

# The module sizes each function's symbology asks for, by the names of the size guide's
# targets (build_reference.MODULE_TARGETS, by position).
SIZE_TARGETS = {
    "ean": [0, 1, 2],
    "linear": [3, 4],
    "gs1": [3, 4, 5],
    "postnet": [6],
    "imb": [7, 8],
}


def size_kind(name):
    """Which module targets apply to a function, or None for the text functions."""
    if name.endswith("HR") or name.endswith("PluginVersion"):
        return None
    if any(k in name for k in ("EAN", "UPC")):
        return "ean"
    if any(k in name for k in ("Postnet", "Planet")):
        return "postnet"
    if name.endswith("OneCode"):
        return "imb"
    if "128" in name:
        return "gs1"
    return "linear"


# The Universal options tried, each with its result.
OPTION_RULES = [
    ("Quen_Uni_C39", Rule("Ratio 2, the default", "CODE39")),
    ("Quen_Uni_C39", Rule("Ratio 2.5", "CODE39|2.5")),
    ("Quen_Uni_C39", Rule("Ratio 3", "CODE39|3")),
    ("Quen_Uni_C39", Rule("Ratio 1.5: not one of the three, so 2", "CODE39|1.5", bad=True)),
    ("Quen_Uni_C39", Rule("Ratio 2,5 with a comma: read as 2", "CODE39|2,5", bad=True)),
    ("Quen_Uni_C39", Rule("Check character on", "CODE39||1")),
    ("Quen_Uni_C39", Rule("Check flag <code>yes</code>: not a number, so 0 (off)", "CODE39||yes", bad=True)),
    ("Quen_Uni_I2of5", Rule("Check digit on, ratio 2.5", "1234|2.5|1")),
    ("Quen_Uni_MSI", Rule("Check digit off (it is on by default)", "1234||0")),
    ("Quen_Uni_Postnet", Rule("Check digit off (field 2 here)", "12345|0")),
    ("Quen_Uni_C128", Rule("Tilde escapes on, the default: <code>~065</code> is A", "X~065X")),
    ("Quen_Uni_C128", Rule("Tilde escapes off: the tilde and the digits are data", "X~065X|0")),
    ("Quen_Uni_Codabar", Rule("Start A and stop B, the defaults", "1234")),
    ("Quen_Uni_Codabar", Rule("Start D and stop C", "1234|2|D|C")),
    ("Quen_Uni_Codabar", Rule("A small letter is no start character: A", "1234|2|d|c", bad=True)),
    ("Quen_Uni_Codabar", Rule("Only the first character of the field counts", "1234|2|Cat|Dog")),
    ("Quen_Uni_C128C", Rule("No options: <code>|</code> and what follows are dropped as non-digits, the digits "
                            "after it kept", "1234|1", bad=True)),
]

GS1 = """
<p>GS1-128 (UCC/EAN-128) is Code 128 with an FNC1 as its first character,
followed by GS1 application identifiers (AI) and their data, written without
parentheses. After an identifier whose data has a variable length (such as
10, the batch or lot), another FNC1 separates it from the next identifier;
none is needed after the last one or after fixed-length data such as the
GTIN (01).</p>
<table class="grid">
<tr><th>Function</th><th>FNC1</th><th>In a FileMaker formula</th></tr>
<tr><td>Quen_Code128, Quen-Code128</td><td>the character 202 (&Ecirc;) or 230
(&aelig;)</td><td><code>Quen_Code128 ( Char ( 202 ) &amp; "0112345678901231" )</code></td></tr>
<tr><td>Quen_Uni_C128</td><td>the escape <code>~202</code> or the character
202; <code>~212</code> to <code>~218</code> (or the characters 212 to 218) are
an FNC1 that also tells Quen_Uni_C128HR that 2 to 8 identifier digits follow;
<code>~197</code> is FNC2</td><td><code>Quen_Uni_C128 ( "~2020112345678901231" )</code></td></tr>
<tr><td>Quen_Uni_UCC128</td><td>the first one is added; write the others as
<code>~202</code></td><td><code>Quen_Uni_UCC128 ( "0112345678901231~20210ABC123" )</code></td></tr>
</table>
<p>Tilde escapes (Quen_Uni_C128 and Quen_Uni_C128HR unless turned off, and
always in Quen_Uni_UCC128): <code>~</code> and three digits stand for the
character with that code; <code>~mNN</code> stands for the GS1 modulo-10
check digit of the NN digits before it (<code>~m00</code>: of all of them).
The human-readable functions print the identifiers in parentheses.</p>
"""

GS1_RULES = [
    ("Quen_Code128", Rule("GTIN (01): FNC1 as <code>Char ( 202 )</code>", FNC1 + "0112345678901231")),
    ("Quen_Code128", Rule("GTIN and lot: no FNC1 needed after the fixed-length GTIN",
                          FNC1 + "011234567890123110ABC")),
    ("Quen_Code128", Rule("Lot (10), FNC1, then serial (21)", FNC1 + "10ABC" + FNC1 + "21XYZ")),
    ("Quen_Code128", Rule("Without the FNC1: plain Code 128, not GS1", "0112345678901231", bad=True)),
    ("Quen_Code128", Rule("Parentheses typed: encoded as data, not GS1", "(01)12345678901231", bad=True)),
    ("Quen_Code128HR", Rule("The line to print under it", FNC1 + "10ABC" + FNC1 + "21XYZ")),
    ("Quen_Uni_C128", Rule("FNC1 as <code>~202</code>", "~2020112345678901231")),
    ("Quen_Uni_C128", Rule("GTIN whose check digit is computed with <code>~m13</code>", "~202011234567890123~m13")),
    ("Quen_Uni_C128", Rule("FNC1 as <code>~202</code>, with tilde escapes off: not an FNC1", "~2020112|0",
                           bad=True)),
    ("Quen_Uni_UCC128", Rule("The first FNC1 is added", "0112345678901231")),
    ("Quen_Uni_UCC128", Rule("Lot (10), <code>~202</code>, serial (21)", "10ABC~20221XYZ")),
    ("Quen_Uni_C128HR", Rule("The line to print under it", "~20210ABC~20221XYZ")),
    ("Quen_Uni_C128HR", Rule("<code>~214</code>: a 4-digit identifier (3101, net weight)", "~2143101001234")),
]
