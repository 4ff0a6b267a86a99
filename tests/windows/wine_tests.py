#!/usr/bin/env python3
"""The Windows builds, checked on this machine.

1. The deliverables of both architectures: one export, FMExternCallProc,
   undecorated; only system DLLs imported (and the host's FMWrapper.dll by the
   current plug-in); the resources as compiled (string tables from the same
   string_table.inc files as every other build, version blocks, icon 102,
   dialog 22000).
2. Under Wine, with the 64-bit build and then the 32-bit one (a 32-bit prefix
   of its own): quen.exe against the native quen, one table of invocations,
   stdout and exit status compared exactly; every function of the current
   plug-in called from many threads at once (threads of the Win32 API) in the
   real DLL, each result compared with its one-thread result; the registry
   after the first start-up; the preferences dialog as a real window under
   Xvfb, driven with window messages, its controls listed and a screenshot
   taken and analysed. The 32-bit build is skipped, saying so, only where the
   kernel refuses 32-bit programs (Wine's 32-bit loader cannot start there).
3. Under Wine, with the 64-bit build, our barcode fonts set by Windows' own text output (GDI):
   gdi_text.exe draws results of the native quen in every font and its
   ink-spread variant, and the pictures are read back (gdi_fonts.py).

usage: wine_tests.py --native-quen PATH --x64 BUILD_DIR --x86 BUILD_DIR [--fonts DIR] [--reader PATH]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import gdi_fonts

SOURCES = Path(__file__).resolve().parents[2]
PREFERENCES_KEY = r"Software\FileMaker\Quenlix\5.5\PlugIns\Quenlix\2.0v1"
DEFAULT_FORMAT = bytes([16]) + b"1 (###) ###-####"
DIALOG_CAPTION = "Quenlix Barcode Font Plug-in Preferences"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)
    return condition


def string_table(inc):
    """(number, text) of a string_table.inc, in order."""
    pattern = re.compile(r'^QUEN_STRING\((\d+), "(.*)"\)$')
    rows = []
    for line in (SOURCES / inc).read_text().splitlines():
        m = pattern.match(line)
        if m:
            rows.append((int(m.group(1)), m.group(2)))
    return rows


CURRENT_STRINGS = string_table("host/string_table.inc")
CLASSIC_STRINGS = string_table("classic/string_table.inc")
CURRENT_FUNCTIONS = [text.split("(")[0] for number, text in CURRENT_STRINGS if 50 <= number <= 79]
CLASSIC_FUNCTIONS = [text for number, text in CLASSIC_STRINGS if 144 <= number <= 159]


# ---------------------------------------------------------------- modules

ALLOWED_IMPORTS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll"}

MODULES = [
    # (deliverable, host-side library imported)
    ("current", True),
    ("classic", False),
]


def objdump(tool, path):
    return subprocess.run([tool, "-p", str(path)], capture_output=True, text=True, check=True).stdout


def exports(dump):
    names = []
    inside = False
    for line in dump.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            inside = True
        elif inside and not line.strip():
            break
        elif inside:
            names.append(line.split("]", 1)[1].strip())
    return names


def imports(dump):
    return [line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line]


def check_module_tables(build, triplet):
    tool = f"{triplet}-objdump"
    for deliverable, usesWrapper in MODULES:
        path = build / "deliverables" / deliverable / "Quenlix.fmx"
        if not check(path.is_file(), f"{path} exists"):
            continue
        dump = objdump(tool, path)
        check(exports(dump) == ["FMExternCallProc"], f"{path}: exports exactly FMExternCallProc ({exports(dump)})")
        dlls = set(imports(dump))
        allowed = ALLOWED_IMPORTS | ({"fmwrapper.dll"} if usesWrapper else set())
        check(dlls <= allowed, f"{path}: imports only {sorted(allowed)} ({sorted(dlls)})")
        check(("fmwrapper.dll" in dlls) == usesWrapper, f"{path}: FMWrapper.dll imported: {usesWrapper}")
        print(f"ok: {path} exports {exports(dump)}, imports {sorted(dlls)}")


def decompiled(build, triplet, deliverable):
    path = build / "deliverables" / deliverable / "Quenlix.fmx"
    return subprocess.run([f"{triplet}-windres", "-i", str(path), "-O", "rc"], capture_output=True, text=True,
                          check=True).stdout


def rc_strings(script):
    return [(int(n), t) for n, t in re.findall(r'^\s+(\d+), "(.*)"$', script, re.M)]


CURRENT_VERSION = [
    " FILEVERSION 7, 0, 3, 0",
    " PRODUCTVERSION 7, 0, 3, 0",
    'VALUE "FileDescription", "Quenlix Barcode plugin v7.03"',
    'VALUE "FileVersion", "7.03 10/30/06"',
    'VALUE "OriginalFilename", "Quenlix.FMX"',
    'VALUE "ProductName", "Quenlix Barcode plugin v7.03"',
    'VALUE "ProductVersion", "7.03 10/30/06"',
    'VALUE "SpecialBuild", "FINALv7.03"',
]
CLASSIC_VERSION = [
    " FILEVERSION 2, 0, 1, 0",
    " PRODUCTVERSION 5, 5, 1, 0",
    'VALUE "FileDescription", "Quenlixcorp Barcode Font Plug-in"',
    'VALUE "OriginalFilename", "Quenlix.fmx"',
]
# Dialog 22000 as the module holds it (styles as numbers).
CLASSIC_DIALOG = """22000 DIALOG 50, 50, 194, 84
STYLE 0x80c800c0
CAPTION "Quenlix Barcode Font Plug-in Preferences"
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "Enter the format string for the Format function.", 22003, 36, 28, 144, 8, 0x50020000
  CONTROL 22001, 22001, "STATIC", 0x58000003, 7, 7, 20, 20, 0x20, 0
  LTEXT "Example plug-in preferences:", 22004, 36, 11, 92, 8, 0x50020000
  PUSHBUTTON "OK", 1, 137, 63, 50, 14, 0x50010000
  PUSHBUTTON "Cancel", 2, 80, 63, 50, 14, 0x50010000
  EDITTEXT 22002, 35, 42, 145, 14, 0x50810080
END"""


def check_resources(build, triplet):
    current = decompiled(build, triplet, "current")
    check(rc_strings(current) == CURRENT_STRINGS, f"{triplet} current: string table is host/string_table.inc")
    for line in CURRENT_VERSION:
        check(line in current, f"{triplet} current: version block has {line.strip()}")
    check("FILEFLAGS 0x20" in current, f"{triplet} current: version block flags a special build")
    classic = decompiled(build, triplet, "classic")
    check(rc_strings(classic) == CLASSIC_STRINGS, f"{triplet} classic: string table is classic/string_table.inc")
    for line in CLASSIC_VERSION:
        check(line in classic, f"{triplet} classic: version block has {line.strip()}")
    check(CLASSIC_DIALOG in classic, f"{triplet} classic: dialog 22000 as laid out")
    check(re.search(r"^102 14 /\* RT_GROUP_ICON \*/", classic, re.M) is not None, f"{triplet} classic: icon group 102")
    print(f"ok: {triplet} resources checked")


# ---------------------------------------------------------------- Wine

class Wine:
    def __init__(self, build, display, architecture="win64"):
        self.build = build
        self.quen = build / "bin" / "quen.exe"
        self.env = dict(os.environ, WINEPREFIX=str(build / "wineprefix"), WINEARCH=architecture, WINEDEBUG="-all",
                        DISPLAY=display, WINEDLLOVERRIDES="mscoree,mshtml=")

    def run(self, args, timeout=60):
        # Output through files, not pipes: the services Wine starts for the
        # session keep inherited pipes open long after the program ends.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            p = subprocess.run(["wine", *args], env=self.env, stdout=out, stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(p.args, p.returncode, out.read(), err.read())

    def quen_run(self, args, timeout=60):
        return self.run([str(self.quen), *args], timeout)

    def server(self, *args):
        subprocess.run(["wineserver", *args], env=self.env, check=False)

    def stop_server(self):
        self.server("-k")
        self.server("-w")

    def start_server(self):
        # One server for all the runs that follow, instead of one per run.
        self.server("-p")

    def fresh_prefix(self):
        self.stop_server()
        shutil.rmtree(self.env["WINEPREFIX"], ignore_errors=True)
        self.run(["wineboot", "-i"], timeout=300)
        self.start_server()
        # Wine draws the caption itself: no window manager runs under Xvfb.
        self.run(["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/d", "N", "/f"])

    def stored_value(self):
        """The bytes of the format string value as the registry file holds them,
        None when there is none. The server writes the file when it stops."""
        self.stop_server()
        value = user_reg_value(Path(self.env["WINEPREFIX"]) / "user.reg", PREFERENCES_KEY, "format_string")
        self.start_server()
        return value

    def reg(self, *args):
        return self.run(["reg", *args]).stdout.decode("utf-8", "replace")


def user_reg_value(path, key, name):
    """Reads a value of Wine's registry file: hex(1):.. lists or "..." strings
    with Wine's escapes (UTF-16 units, little-endian)."""
    section = "[" + key.replace("\\", "\\\\") + "]"
    if not path.is_file():
        return None
    lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    inside = False
    for i, line in enumerate(lines):
        if line.startswith("["):
            inside = line.split("]")[0] + "]" == section
            continue
        if not inside or not line.startswith(f'"{name}"='):
            continue
        value = line.split("=", 1)[1]
        while value.endswith("\\"):
            i += 1
            value = value[:-1] + lines[i].strip()
        if value.startswith("hex(1):") or value.startswith("hex:"):
            data = value.split(":", 1)[1]
            return bytes(int(b, 16) for b in data.split(",") if b)
        if value.startswith('"'):
            return wine_string_bytes(value[1:-1])
        return None
    return None


def wine_string_bytes(text):
    units = []
    i = 0
    escapes = {"a": 7, "b": 8, "t": 9, "n": 10, "v": 11, "f": 12, "r": 13, "\\": 92, '"': 34, "0": 0}
    while i < len(text):
        c = text[i]
        if c != "\\":
            units.append(ord(c))
            i += 1
            continue
        n = text[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:])
            units.append(int(m.group(0), 16))
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", text[i + 1:])
            units.append(int(m.group(0), 8))
            i += 1 + len(m.group(0))
        else:
            units.append(escapes[n])
            i += 2
    return b"".join(u.to_bytes(2, "little") for u in units)


# ---------------------------------------------------------------- the table

CURRENT_PARAMETERS = [
    "ABC", "ABC123abc", "0123456789", "12345678901", "123456789012", "1234567|2|0.5|1", "12345|3",
    "", "Über-Café 5.50$", "0123456789012345678901234567890",
]
CLASSIC_PARAMETERS = ["ABC", "0123456789", "12345678901", "123456789012", "1234567", "", "abc-$/+%. 123", "ÄÖü"]


def comparison_table():
    cases = []
    for f in CURRENT_FUNCTIONS:
        cases += [[f, p, "--codes"] for p in CURRENT_PARAMETERS]
        cases.append([f, "ABC123"])
    for f in CLASSIC_FUNCTIONS:
        cases += [[f, p, "--codes"] for p in CLASSIC_PARAMETERS]
        cases.append([f, "12345"])
    cases += [["Quen-Code128", "ABC", "--codes", "--fail-memory", str(n)] for n in range(1, 7)]
    cases += [["Quen-PluginVersion", "", "--fail-memory", str(n)] for n in range(1, 3)]
    cases += [["Quen-EAN13", "123456789012", "--codes", "--fail-memory", str(n)] for n in range(1, 7)]
    cases += [
        ["Quen_Code128", "--units", "65 66 67", "--codes"],
        ["Quen_Code128", "--units", "256 65 8364", "--codes"],
        ["Quen-Code128", "--units", "65 8364 66", "--codes"],
        ["--list"],
    ]
    cases += [["--string", str(n)] for n in (0, 1, 49, 50, 51, 79, 80, 127, 128, 129, 130, 131, 255)]
    cases += [["--classic-string", str(n)] for n in (1, 128, 129, 130, 131, 143, 144, 159, 160, 22000, 22005, 22006)]
    # Mistakes on the command line: same exit status.
    cases += [["Quen_Nothing", "x"], ["Quen-Nothing", "x"], ["--string", "256"], ["--bogus"], [],
              ["Quen_Code128", "a", "b"], ["--preferences", "--enter", "x"], ["Quen_Code128", "x", "--fail-memory", "1"]]
    return cases


def compare_with_native(wine, native_quen, registry_file):
    native_env = dict(os.environ, QUEN_REGISTRY=str(registry_file))
    cases = comparison_table()
    started = time.monotonic()
    for args in cases:
        n = subprocess.run([native_quen, *args], env=native_env, capture_output=True, timeout=60)
        w = wine.quen_run(args)
        if w.returncode != n.returncode and not w.stdout and not w.stderr:
            # Now and then Wine fails to start a program at all, silently;
            # that says nothing of the plug-in, so such a run is tried again.
            print(f"note: Wine ran nothing for quen {args} (exit {w.returncode}); trying again")
            w = wine.quen_run(args)
        same = (n.returncode, n.stdout) == (w.returncode, w.stdout)
        check(same, f"quen {args}: native {n.returncode} {n.stdout!r} / Wine {w.returncode} {w.stdout!r}"
                    f" {w.stderr.decode('utf-8', 'replace').strip()}")
    print(f"ok: {len(cases)} invocations compared with the native quen ({time.monotonic() - started:.0f} s)")


# ---------------------------------------------------------------- many threads

STRESS_THREADS = 8
STRESS_CALLS = 20000  # a thread
STRESS_SUMMARY = re.compile(r"^stress: (\d+) threads, (\d+) calls of (\d+) functions \((\d+) different calls\), "
                            r"(\d+) differences$")
STRESS_HOST = re.compile(r"^host: (\d+) SDK calls counted, (\d+) made$")


def check_stress(wine):
    """quen.exe --stress: the DLL's thread-local result areas, with its static
    runtime, under threads started by CreateThread."""
    args = ["--stress", str(STRESS_THREADS), str(STRESS_CALLS)]
    started = time.monotonic()
    w = wine.quen_run(args, timeout=600)
    seconds = time.monotonic() - started
    out = w.stdout.decode("utf-8", "replace").splitlines()
    summary = STRESS_SUMMARY.match(out[0]) if out else None
    host = STRESS_HOST.match(out[1]) if len(out) > 1 else None
    detail = f"exit {w.returncode}: {out} {w.stderr.decode('utf-8', 'replace').strip()}"
    if not check(summary is not None and host is not None, f"quen.exe {args} prints its summary: {detail}"):
        return
    threads, calls, functions, _, differences = (int(g) for g in summary.groups())
    check(w.returncode == 0, f"quen.exe {args}: exit 0: {detail}")
    check((threads, calls, functions) == (STRESS_THREADS, STRESS_THREADS * STRESS_CALLS, len(CURRENT_FUNCTIONS)),
          f"quen.exe {args}: every thread made its calls of every function: {out[0]}")
    check(differences == 0, f"quen.exe {args}: no result differs from its one-thread result: {out}")
    check(host.group(1) == host.group(2), f"quen.exe {args}: the host counted every SDK call: {out[1]}")
    print(f"ok: {out[0]} ({seconds:.0f} s under Wine)")


# ---------------------------------------------------------------- registry and dialog

def check_first_startup(wine):
    check(wine.stored_value() is None, "no format string stored before the first start-up")
    r = wine.quen_run(["Quen-PluginVersion", ""])
    check(r.returncode == 0 and r.stdout == b"Quenlixcorp Barcode Plug-in 2.0v1\n", f"first start-up: {r}")
    query = wine.reg("query", "HKCU\\" + PREFERENCES_KEY, "/v", "format_string")
    check(re.search(r"format_string\s+REG_SZ\s", query) is not None, f"reg query shows format_string as REG_SZ: {query!r}")
    stored = wine.stored_value()
    check(stored == DEFAULT_FORMAT, f"the registry holds the 17-byte default: {stored!r}")
    print(f"ok: after the first start-up the registry holds {len(stored or b'')} bytes {stored!r}")


# (what the user does, the stored value afterwards, what stderr must mention)
PREFERENCE_FLOWS = [
    (["--enter", "##", "--ok"], bytes([2]) + b"##", None),
    (["--enter", "12345", "--ok"], bytes([2]) + b"##", "still open"),
    (["--enter", "", "--ok"], bytes([2]) + b"##", "still open"),
    (["--enter", "#" * 32, "--ok"], bytes([2]) + b"##", "still open"),
    (["--enter", "12345", "--ok", "--enter", "A#B", "--ok"], bytes([3]) + b"A#B", None),
    (["--enter", "#x#", "--cancel"], bytes([3]) + b"A#B", None),
    (["--enter", "#y#", "--close"], bytes([3]) + b"A#B", None),
    (["--ok"], bytes([3]) + b"A#B", None),
    (["--enter", "#" * 31, "--ok"], bytes([31]) + b"#" * 31, None),
    # A stored value of 32 bytes is refused at the next start-up: error 0, default.
    (["--ok"], DEFAULT_FORMAT, '"FMExample Plugin Error": "error 0"'),
    (["--enter", "(###) ###-####", "--ok"], bytes([14]) + b"(###) ###-####", None),
]


def check_preferences(wine):
    for steps, expected, mention in PREFERENCE_FLOWS:
        r = wine.quen_run(["--preferences", *steps])
        stderr = r.stderr.decode("utf-8", "replace")
        check(r.returncode == 0, f"preferences {steps}: exit {r.returncode} {stderr}")
        if mention:
            check(mention in stderr, f"preferences {steps}: stderr mentions {mention!r}: {stderr!r}")
        stored = wine.stored_value()
        check(stored == expected, f"preferences {steps}: stored {stored!r}, expected {expected!r}")
    print(f"ok: {len(PREFERENCE_FLOWS)} preference flows")
    # A missing value under the existing key: error box with the registry's code (2), default in use.
    wine.reg("delete", "HKCU\\" + PREFERENCES_KEY, "/v", "format_string", "/f")
    r = wine.quen_run(["--preferences", "--controls", "--cancel"])
    stderr = r.stderr.decode("utf-8", "replace")
    check('"FMExample Plugin Error": "error 2"' in stderr, f"missing value: error 2 shown: {stderr!r}")
    check(b'control 22002 Edit "1 (###) ###-####"' in r.stdout, f"missing value: the default is shown: {r.stdout!r}")
    check(wine.stored_value() is None, "missing value: nothing written by a start-up or a Cancel")
    print("ok: missing value reported with error 2, default in use")


# The controls of dialog 22000 as the window lists them: id, class, text,
# position and size in dialog units.
EXPECTED_CONTROLS = [
    (22003, "Static", "Enter the format string for the Format function.", (36, 28, 144, 8)),
    (22001, "Static", "#22001", (7, 7, 20, 20)),
    (22004, "Static", "Example plug-in preferences:", (36, 11, 92, 8)),
    (1, "Button", "OK", (137, 63, 50, 14)),
    (2, "Button", "Cancel", (80, 63, 50, 14)),
    (22002, "Edit", "1 (###) ###-####", (35, 42, 145, 14)),
]
CONTROL_LINE = re.compile(r'^control (\d+) (\S+) "(.*)" units (-?\d+) (-?\d+) (-?\d+) (-?\d+) '
                          r'screen (-?\d+) (-?\d+) (\d+) (\d+) style (0x[0-9A-F]+) exstyle (0x[0-9A-F]+)$')
DIALOG_LINE = re.compile(r'^dialog "(.*)" class (\S+) size (\d+) (\d+) screen (-?\d+) (-?\d+) (\d+) (\d+) style')


def image_stats(image, box, threshold=0.5):
    """Mean grey level, standard deviation and fraction of dark pixels of a box."""
    x, y, w, h = box
    out = subprocess.run(
        ["convert", str(image), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray",
         "-format", "%[fx:mean] %[fx:standard_deviation] ", "-write", "info:",
         "-threshold", f"{int(threshold * 100)}%", "-format", "%[fx:1-mean]", "info:"],
        capture_output=True, text=True, check=True).stdout.split()
    return tuple(float(v) for v in out)


def inner(box, margin):
    x, y, w, h = box
    return (x + margin, y + margin, max(1, w - 2 * margin), max(1, h - 2 * margin))


def check_dialog_window(wine, artefacts):
    wine.reg("delete", "HKCU\\" + PREFERENCES_KEY, "/f")
    wine.quen_run(["Quen-PluginVersion", ""])  # a first start-up again: the default is stored
    out = tempfile.TemporaryFile()
    err = tempfile.TemporaryFile()
    process = subprocess.Popen(["wine", str(wine.quen), "--preferences", "--controls", "--wait", "4000",
                                "--close"], env=wine.env, stdout=out, stderr=err)
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", DIALOG_CAPTION],
                           env=wine.env, capture_output=True, timeout=30)
    time.sleep(1.0)  # let the dialog paint
    screenshot = artefacts / "preferences-dialog.png"
    subprocess.run(["import", "-window", "root", str(screenshot)], env=wine.env, check=True)
    process.wait(timeout=60)
    out.seek(0)
    err.seek(0)
    out, err = out.read(), err.read()
    check(found.returncode == 0, "the dialog window appears on the X display")
    check(process.returncode == 0, f"dialog run: exit {process.returncode} {err!r}")
    lines = out.decode("utf-8", "replace").splitlines()
    (artefacts / "preferences-dialog-controls.txt").write_text("\n".join(lines) + "\n")
    dialog = DIALOG_LINE.match(lines[0]) if lines else None
    if not check(dialog is not None, f"the dialog is listed: {lines[:1]}"):
        return
    check(dialog.group(1) == DIALOG_CAPTION and dialog.group(2) == "#32770", f"dialog caption and class: {lines[0]}")
    check((int(dialog.group(3)), int(dialog.group(4))) == (194, 84), f"dialog client area 194 by 84: {lines[0]}")
    controls = [CONTROL_LINE.match(line) for line in lines[1:]]
    check(all(controls) and len(controls) == len(EXPECTED_CONTROLS), f"six controls listed: {lines[1:]}")
    controls = [c for c in controls if c]
    for c, (cid, cls, text, units) in zip(controls, EXPECTED_CONTROLS):
        got = (int(c.group(1)), c.group(2), tuple(int(c.group(k)) for k in range(4, 8)))
        check(got == (cid, cls, units), f"control {cid}: {got}, expected {(cid, cls, units)}")
        if text is not None:
            check(c.group(3) == text, f"control {cid}: text {c.group(3)!r}, expected {text!r}")
    icon = next((c for c in controls if c.group(1) == "22001"), None)
    check(icon is not None and int(icon.group(12), 16) & 0x08000000, "the icon control is disabled")
    check(icon is not None and int(icon.group(13), 16) & 0x20, "the icon control is transparent")
    check_screenshot(screenshot, dialog, controls)
    print(f"ok: dialog listed and pictured; screenshot in {screenshot}")


def check_screenshot(screenshot, dialog, controls):
    frame = tuple(int(dialog.group(k)) for k in range(5, 9))
    client_top = min(int(c.group(9)) for c in controls)
    # The dialog stands out from the black root window: a light face.
    mean, _, _ = image_stats(screenshot, inner(frame, 4))
    check(mean > 0.6, f"screenshot: the dialog face is light (mean {mean:.2f})")
    # The caption bar above the controls: a band with its text in it.
    caption = (frame[0] + 4, frame[1] + 3, frame[2] - 8, max(4, min(client_top - frame[1] - 6, 16)))
    c_mean, c_std, _ = image_stats(screenshot, caption)
    check(c_std > 0.05 and abs(c_mean - mean) > 0.05,
          f"screenshot: a caption bar with text (mean {c_mean:.2f}, deviation {c_std:.2f})")
    for c in controls:
        cid = int(c.group(1))
        box = tuple(int(c.group(k)) for k in range(8, 12))
        if cid == 22001:
            continue  # the empty icon control
        _, std, dark = image_stats(screenshot, box)
        check(dark > 0.01 and std > 0.05, f"screenshot: control {cid} drawn (dark {dark:.3f}, deviation {std:.2f})")
        if cid == 22002:
            face, _, _ = image_stats(screenshot, inner(box, 3))
            check(face > 0.8, f"screenshot: the edit box is white inside (mean {face:.2f})")


# ---------------------------------------------------------------- main

# An i386 program of 93 bytes that exits 0 (as tools/ensure-packages tries it).
EXIT_0_I386 = bytes.fromhex(
    "7f454c46010101000000000000000000020003000100000054800408340000000000000000000000340020000100000000000000"
    "010000000000000000800408008004085d0000005d0000000500000000100000b80100000031dbcd80")


def kernel_runs_32_bit_programs():
    with tempfile.TemporaryDirectory() as scratch:
        probe = Path(scratch) / "exit0"
        probe.write_bytes(EXIT_0_I386)
        probe.chmod(0o755)
        try:
            return subprocess.run([str(probe)], capture_output=True).returncode == 0
        except OSError:
            return False


def check_under_wine(wine, native_quen, artefacts):
    """Everything quen.exe does under Wine, in a fresh prefix."""
    started = time.monotonic()
    wine.fresh_prefix()
    print(f"ok: fresh Wine prefix ({time.monotonic() - started:.0f} s)")
    check_first_startup(wine)
    with tempfile.TemporaryDirectory() as scratch:
        compare_with_native(wine, native_quen, Path(scratch) / "registry")
    check_stress(wine)
    check_preferences(wine)
    check_dialog_window(wine, artefacts)
    print(f"ok: {wine.quen} under Wine ({time.monotonic() - started:.0f} s)")

def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return xvfb, f":{number}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native-quen", required=True)
    parser.add_argument("--x64", required=True, type=Path)
    parser.add_argument("--x86", type=Path)
    parser.add_argument("--fonts", type=Path, default=gdi_fonts.DEFAULT_FONTS, help="the built .ttf files")
    parser.add_argument("--reader", type=Path, default=gdi_fonts.DEFAULT_READER, help="quen_read_picture")
    args = parser.parse_args()
    args.x64 = args.x64.resolve()
    args.x86 = args.x86.resolve() if args.x86 else None
    started = time.monotonic()

    builds = [(args.x64, "x86_64-w64-mingw32")] + ([(args.x86, "i686-w64-mingw32")] if args.x86 else [])
    for build, triplet in builds:
        check_module_tables(build, triplet)
        check_resources(build, triplet)

    for build, _ in builds:
        (build / "test-artefacts").mkdir(exist_ok=True)
    xvfb, display = start_xvfb()
    try:
        print("-- the 64-bit build under Wine")
        wine = Wine(args.x64, display)
        try:
            check_under_wine(wine, args.native_quen, args.x64 / "test-artefacts")
            gdi_fonts.check_gdi_fonts(check, wine, args.x64 / "bin" / "gdi_text.exe", args.native_quen, args.fonts,
                                      args.reader, args.x64 / "test-artefacts" / "gdi")
        finally:
            wine.stop_server()
        if args.x86 and not kernel_runs_32_bit_programs():
            print("skipped: the 32-bit build under Wine: this kernel refuses 32-bit programs")
        elif args.x86:
            print("-- the 32-bit build under Wine")
            wine = Wine(args.x86, display, "win32")
            try:
                check_under_wine(wine, args.native_quen, args.x86 / "test-artefacts")
            finally:
                wine.stop_server()
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(f"Windows checks: {len(failures)} failures, {time.monotonic() - started:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
