#!/usr/bin/env python3
"""Compares the logging files of two runs byte for byte, except the wall-clock
fields (asctime's 24 characters, which differ from run to run).

    logbytes.py REF_DIR TEST_DIR

Both runs must have written UTF-16LE after FF FE (the Windows runtime, or a
file generated for Linux). Exit status 0 when every file agrees, 1 otherwise,
with the first difference of each file printed."""
import pathlib
import re
import sys

CLOCK = re.compile(r"(^|[\t\r])[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}(?=$|[\t\r])")


def masked(data: bytes) -> bytes:
    if data[:2] != b"\xff\xfe":
        raise ValueError("does not begin with FF FE")
    text = data[2:].decode("utf-16-le", errors="surrogatepass")
    text = CLOCK.sub(lambda m: m.group(1) + "#" * 24, text)
    return data[:2] + text.encode("utf-16-le", errors="surrogatepass")


def main() -> int:
    ref, test = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    ref_files = sorted(p.name for p in ref.glob("*.xls"))
    test_files = sorted(p.name for p in test.glob("*.xls"))
    if ref_files != test_files:
        print(f"logbytes: files differ: {ref_files} and {test_files}", file=sys.stderr)
        return 1
    if not ref_files:
        print("logbytes: no logging files", file=sys.stderr)
        return 1
    bad = 0
    for name in ref_files:
        a, b = (ref / name).read_bytes(), (test / name).read_bytes()
        try:
            ma, mb = masked(a), masked(b)
        except ValueError as e:
            print(f"logbytes: {name}: {e}", file=sys.stderr)
            bad = 1
            continue
        if ma != mb:
            at = next((i for i in range(min(len(ma), len(mb))) if ma[i] != mb[i]), min(len(ma), len(mb)))
            print(f"logbytes: {name}: {len(a)} and {len(b)} bytes, first difference at byte {at}: "
                  f"{ma[max(0, at - 8):at + 8].hex(' ')} / {mb[max(0, at - 8):at + 8].hex(' ')}", file=sys.stderr)
            bad = 1
    if not bad:
        print(f"logbytes: {len(ref_files)} files agree byte for byte, wall clocks aside")
    return bad


if __name__ == "__main__":
    sys.exit(main())
