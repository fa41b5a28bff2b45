#!/usr/bin/env python3
"""Times `hookwright-gen --zones` on large generated Fluent files.

usage: zones_bench.py HOOKWRIGHT_GEN [--dir DIR] [--runs N] [--sizes-mb 100,1000]

- text mesh against `cat FILE > /dev/null` of the same file (target: 1.5 times at most)
- the gzip-compressed text against `zcat FILE > /dev/null` (target: 1.2 times at most)
- binary mesh (double precision) at 10 MB, 100 MB and 1 GB (target: flat)

The files are written to DIR (default /tmp/hw-zones-bench) and removed at the
end unless --keep. Every figure is the median of N runs (default 5) after one
warm-up run, so all files are read from the page cache.
"""
import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import time

BLOCK = 1 << 20


def write_repeated(f, block, total):
    """Writes `total` bytes made of `block` repeated (the last copy cut)."""
    full, rest = divmod(total, len(block))
    for _ in range(full):
        f.write(block)
    f.write(block[:rest])


def text_mesh(path, target_bytes):
    """A hex-cell mesh whose bulk is text face data, about target_bytes long."""
    line_faces = "".join(
        f" {n:x} {n + 1:x} {n + 7:x} {n + 6:x} {c:x} {c + 1:x}\n"
        for n, c in zip(range(0x1000000, 0x1000000 + 30000), range(0x800000, 0x800000 + 30000)))
    per_copy = 30000
    copies = max(1, target_bytes // len(line_faces))
    faces = copies * per_copy
    with open(path, "w") as f:
        f.write('(0 "zone reader benchmark")\n(2 3)\n')
        f.write(f"(13 (0 1 {faces + 4:x} 0))\n(12 (2 1 {faces // 3:x} 1 4))\n")
        f.write(f"(13 (4 1 {faces:x} 2 4)(\n")
        for _ in range(copies):
            f.write(line_faces)
        f.write("))\n")
        f.write(f"(13 (5 {faces + 1:x} {faces + 4:x} 3 4)(\n")
        f.write(" 1 2 3 4 1 0\n" * 4)
        f.write("))\n(45 (2 fluid room)())\n(45 (4 interior default-interior)())\n(45 (5 wall walls)())\n")


def binary_mesh(path, target_bytes):
    """Double-precision binary mesh: nodes and quad faces share the size."""
    nodes = target_bytes // 3 // 24
    faces = (target_bytes - nodes * 24) // 24
    coords = struct.pack("<3d", 1.5, 2.25, 3.125) * (BLOCK // 24)
    quads = b"".join(struct.pack("<6i", n, n + 1, n + 7, n + 6, n // 3 + 1, n // 3 + 2)
                     for n in range(1, BLOCK // 24 + 1))
    with open(path, "wb") as f:
        f.write(b'(0 "zone reader benchmark")\n(2 3)\n')
        f.write(f"(3010 (1 1 {nodes:x} 1 3)(".encode())
        write_repeated(f, coords, nodes * 24)
        f.write(b")End of Binary Section 3010)\n")
        f.write(f"(3012 (2 1 {faces // 3:x} 1 4))\n".encode())
        f.write(f"(3013 (4 1 {faces:x} 2 4)(".encode())
        write_repeated(f, quads, faces * 24)
        f.write(b")End of Binary Section 3013)\n")
        f.write(b"(45 (2 fluid room)())\n(45 (4 interior default-interior)())\n")


def median_seconds(command, runs):
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def mb(n):
    return f"{n / 1e6:,.0f} MB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gen")
    parser.add_argument("--dir", default="/tmp/hw-zones-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--text-mb", default="100,1000")
    parser.add_argument("--binary-mb", default="10,100,1000")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    gen = os.path.abspath(args.gen)
    rows = []
    try:
        for size in (int(s) for s in args.text_mb.split(",")):
            path = os.path.join(args.dir, f"text-{size}.msh")
            text_mesh(path, size * 1000 * 1000)
            gz = path + ".gz"
            with open(gz, "wb") as out:
                subprocess.run(["gzip", "-c", path], stdout=out, check=True)
            n = os.path.getsize(path)
            reader = median_seconds([gen, "--zones", path], args.runs)
            cat = median_seconds(["cat", path], args.runs)
            rows.append(("text", mb(n), reader, "cat", cat, reader / cat, 1.5))
            reader = median_seconds([gen, "--zones", gz], args.runs)
            zcat = median_seconds(["zcat", gz], args.runs)
            rows.append((f"gzip text ({mb(os.path.getsize(gz))} compressed)", mb(n), reader, "zcat", zcat,
                         reader / zcat, 1.2))
            os.remove(path)
            os.remove(gz)
        first = None
        for size in (int(s) for s in args.binary_mb.split(",")):
            path = os.path.join(args.dir, f"binary-{size}.msh")
            binary_mesh(path, size * 1000 * 1000)
            reader = median_seconds([gen, "--zones", path], args.runs)
            first = first or reader
            rows.append(("binary", mb(os.path.getsize(path)), reader, "first binary", first, reader / first, None))
            os.remove(path)
    finally:
        if not args.keep:
            shutil.rmtree(args.dir, ignore_errors=True)

    print("| form | file | --zones | against | its time | ratio | target |")
    print("|---|---|---|---|---|---|---|")
    for form, size, reader, against, other, ratio, target in rows:
        goal = f"<= {target}" if target else "flat"
        print(f"| {form} | {size} | {reader * 1000:.1f} ms | {against} | {other * 1000:.1f} ms | "
              f"{ratio:.2f} | {goal} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
