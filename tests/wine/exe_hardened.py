#!/usr/bin/env python3
"""Checks a built Windows exe by what its PE headers say (objdump -p):
  - ASLR with high-entropy addresses and DEP: DllCharacteristics has
    DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT;
  - no time stamp, so that the same commit gives the same bytes;
  - the subsystem: a window and no console (--gui), or a console program;
  - one standalone file: only the system's DLLs are imported;
  - the stack protector's run-time linked in: libssp, which
    -fstack-protector-strong and _FORTIFY_SOURCE's checked calls bring, seeds
    its guard with ADVAPI32's CryptGenRandom, which nothing else here calls;
  - no path of the machine that built it (--no-path).

    exe_hardened.py --objdump x86_64-w64-mingw32-objdump [--gui] [--no-path DIR]... EXE"""

import argparse
import os
import re
import subprocess
import sys

# DLLs that every Windows 10 and 11 has; a DLL of the compiler's (libstdc++,
# libgcc, libwinpthread) is not one.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
               "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
               "version.dll", "winmm.dll", "xinput1_4.dll", "dwmapi.dll", "shcore.dll"}
FLAGS = ("DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT")


def headers(objdump, exe):
    # objdump prints the time stamp in local time.
    result = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, env=dict(os.environ, TZ="UTC"))
    if result.returncode != 0:
        raise SystemExit("%s -p %s failed: %s" % (objdump, exe, result.stderr))
    return result.stdout


def imports(dump):
    """(dll, function) for every function imported by name."""
    found, dll = [], None
    for line in dump.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1)
            continue
        function = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if dll and function:
            found.append((dll, function.group(1)))
    return found


def dll_characteristics(dump):
    lines = dump.splitlines()
    for at, line in enumerate(lines):
        if line.startswith("DllCharacteristics"):
            flags = []
            for following in lines[at + 1:]:
                if not following.startswith("\t\t"):
                    break
                flags.append(following.strip())
            return flags
    return []


def field(dump, name):
    match = re.search(r"^%s\s+(.*)$" % re.escape(name), dump, re.MULTILINE)
    return match.group(1).strip() if match else None


def path_in(content, folder):
    """Whether `folder` is in the exe as the start of a path of its own: a
    short one such as /src is also the end of others, the run-time
    libraries' own "winpthreads/src/" among them."""
    for encoding in ("utf-8", "utf-16-le"):
        step = 2 if encoding == "utf-16-le" else 1
        name = folder.encode(encoding)
        at = content.find(name)
        while at >= 0:
            before = content[at - step:at].decode(encoding, "replace") if at >= step else ""
            if not before or not (before.isalnum() or before in "._-/\\"):
                return True
            at = content.find(name, at + 1)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--gui", action="store_true", help="a window and no console, as the game")
    parser.add_argument("--no-path", action="append", default=[], help="a folder whose path must not be in the exe")
    parser.add_argument("exe")
    args = parser.parse_args()
    dump = headers(args.objdump, args.exe)
    failures = []

    flags = dll_characteristics(dump)
    for flag in FLAGS:
        if flag not in flags:
            failures.append("DllCharacteristics lacks %s: %s" % (flag, flags))
    stamp = field(dump, "Time/Date")
    if stamp != "Thu Jan  1 00:00:00 1970":
        failures.append("a time stamp in the PE header: %s" % stamp)
    subsystem = field(dump, "Subsystem")
    wanted = "(Windows GUI)" if args.gui else "(Windows CUI)"
    if subsystem is None or not subsystem.endswith(wanted):
        failures.append("subsystem %s, not %s" % (subsystem, wanted))
    imported = imports(dump)
    dlls = sorted({dll for dll, _ in imported}, key=str.lower)
    if not dlls:
        failures.append("no imports found in objdump's output")
    for dll in dlls:
        if dll.lower() not in SYSTEM_DLLS:
            failures.append("imports %s, which is not the system's" % dll)
    if ("ADVAPI32.dll", "CryptGenRandom") not in imported:
        failures.append("no stack protector: libssp's CryptGenRandom is not imported")
    with open(args.exe, "rb") as exe:
        content = exe.read()
    for folder in args.no_path:
        if path_in(content, folder):
            failures.append("the path %s is in the exe" % folder)

    if failures:
        print("FAIL %s:\n  %s" % (args.exe, "\n  ".join(failures)))
        return 1
    print("ok %s: %s; no time stamp; %s; imports %s" % (args.exe, ", ".join(FLAGS), subsystem, ", ".join(dlls)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
