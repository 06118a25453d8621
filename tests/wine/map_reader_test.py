#!/usr/bin/env python3
"""The Win32 map reader under Wine, through read_map: what each map gives,
and the system error codes, with their messages, of the failures Wine can
make. Each case runs in a folder of its own, which is the working folder
where read_map looks for mapa.txt, as the game does.

    map_reader_test.py --state STATE --read-map read_map.exe --hold-open hold_open.exe"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_IN_WINE = os.path.join(HERE, "run_in_wine")
END = b"\x1a"  # Ctrl-Z
NOTHING = b"\0" * 40  # what the cells hold when nothing could be read


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def mapa(data):
    return lambda folder: write(folder, "mapa.txt", data)


def folder_named_mapa(folder):
    os.mkdir(os.path.join(folder, "mapa.txt"))


def beside_the_program(folder):
    # The program and its map in a folder of their own; the run's working
    # folder has no map.
    os.mkdir(os.path.join(folder, "program"))
    write(os.path.join(folder, "program"), "mapa.txt", b"1" * 40)


GOOD = b"1111112111101111111122222111101111011111"
# name, set-up, hold_open's mode, read_map's argument, cells, error
CASES = [
    ("a good map", mapa(GOOD), None, None, GOOD, None),
    ("every byte as it is", mapa(b"\r\n\0 3a" + b"2" * 34), None, None, b"\r\n\0 3a" + b"2" * 34, None),
    ("the bytes after the 40th", mapa(GOOD + b"0000000000"), None, None, GOOD, None),
    ("a short map", mapa(b"1120"), None, None, b"1120" + END * 36, None),
    ("an empty map", mapa(b""), None, None, END * 40, None),
    ("Ctrl-Z ends the map", mapa(b"1" * 14 + END + b"2" * 25), None, None, b"1" * 14 + END * 26, None),
    ("no map", None, None, None, NOTHING, (2, "File not found")),
    ("the map beside the program, not in the working folder", beside_the_program, None, None, NOTHING,
     (2, "File not found")),
    ("a folder named mapa.txt", folder_named_mapa, None, None, NOTHING, (5, "File access denied")),
    ("a folder that does not exist", None, None, "missing\\mapa.txt", NOTHING, (3, "Invalid filename")),
    ("held by a program that shares it with no one", mapa(GOOD), "alone", None, NOTHING, (32, "I/O error 32")),
    ("held by a program writing it", mapa(GOOD), "writing", None, NOTHING, (32, "I/O error 32")),
    ("held by a program reading it", mapa(GOOD), "reading", None, GOOD, None),
]


def run_in_wine(state, *command, **popen):
    return subprocess.Popen([RUN_IN_WINE, state] + list(command), **popen)


def read_map(state, program, folder, argument):
    process = run_in_wine(state, program, *([argument] if argument else []), cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    out, err = process.communicate(timeout=60)
    return process.returncode, out.decode(errors="replace"), err.decode(errors="replace")


def parse(output):
    """The cells and the error (code, message) that read_map printed."""
    cells, error = None, None
    for line in output.splitlines():
        word, _, rest = line.strip().partition(" ")
        if word == "cells":
            cells = bytes.fromhex(rest)
        elif word == "error":
            code, _, message = rest.partition(" ")
            error = (int(code), message)
    return cells, error


def run_case(args, case):
    name, set_up, hold_mode, argument, cells, error = case
    folder = tempfile.mkdtemp(prefix="vipsor-map-")
    holder = None
    try:
        if set_up:
            set_up(folder)
        if hold_mode:
            holder = run_in_wine(args.state, args.hold_open, "mapa.txt", hold_mode, cwd=folder,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            said = holder.stdout.readline().decode(errors="replace").strip()
            if said != "held":
                return "hold_open %s did not hold the map: %r" % (hold_mode, said)
        run_from = os.path.join(folder, "program") if set_up is beside_the_program else None
        program = args.read_map
        if run_from:
            program = shutil.copy(args.read_map, run_from)
        code, output, stderr = read_map(args.state, program, folder, argument)
        got_cells, got_error = parse(output)
        expected_code = 0 if error is None else 1
        if (code, got_cells, got_error) != (expected_code, cells, error):
            return "exit %s, cells %s, error %s; wanted exit %s, cells %s, error %s\n%s%s" % (
                code, got_cells, got_error, expected_code, cells, error, output, stderr)
        return None
    finally:
        if holder:
            holder.stdin.close()
            holder.wait(30)
            holder.stdout.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", required=True, help="the ctest run's Wine session (wine_session.py start)")
    parser.add_argument("--read-map", required=True)
    parser.add_argument("--hold-open", required=True)
    args = parser.parse_args()
    failures = []
    for case in CASES:
        failure = run_case(args, case)
        print("%s %s" % ("FAIL" if failure else "ok", case[0]), flush=True)
        if failure:
            failures.append("%s: %s" % (case[0], failure))
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
