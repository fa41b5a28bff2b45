#!/usr/bin/env python3
"""Times `hookwright-log FILE --csv OUT` against `iconv -f UTF-16LE -t UTF-8`.

usage: log_csv_bench.py HOOKWRIGHT_LOG [--dir DIR] [--runs N] [--mb 100] [--keep]

The file is an end-of-step log of the boundary list as the generated code
writes it, made as hw_bench_logs makes its own (FF FE, a header of 24 ID
columns and 记录时刻, rows of %g values and the wall clock, UTF-16LE), about
--mb megabytes of whole rows. Each command's figure is the median of N runs
(default 5) after one warm-up run, so the file is read from the page cache;
output goes to a file in DIR. CPU time (user + system of the child) is the
figure: on a shared machine the wall clock mostly measures the others.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

COLUMNS = 24


def rows_text(first, count):
    out = []
    for r in range(first, first + count):
        t = 0.5 * r
        out.append("\r%g\t%g\t" % (t, t / 3600))
        for k in range(COLUMNS):
            v = 290. + 0.001234567 * float((r * 31 + k * 7) % 9973) - (0 if k % 5 else 1e-5 * r)
            out.append("%g\t" % v)
        out.append("Tue Dec 15 10:20:53 2026")
    return "".join(out)


def make_log(path, target_bytes):
    header = "秒(s)\t小时(h)\t" + "".join(f"ID{6 + k}-面平均温度(K)\t" for k in range(COLUMNS)) + "记录时刻"
    with open(path, "wb") as f:
        data = b"\xff\xfe" + header.encode("utf-16-le")
        f.write(data)
        size = len(data)
        r = 0
        while size < target_bytes:
            block = rows_text(r, 1000).encode("utf-16-le")
            f.write(block)
            size += len(block)
            r += 1000


def cpu_seconds(command, stdout_path):
    """User + system CPU seconds and wall seconds of one run."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(command, stdout=out)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return usage.ru_utime + usage.ru_stime, wall


def median_run(command, stdout_path, runs):
    cpu_seconds(command, stdout_path)
    cpu, wall = [], []
    for _ in range(runs):
        c, w = cpu_seconds(command, stdout_path)
        cpu.append(c)
        wall.append(w)
    return statistics.median(cpu), statistics.median(wall)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--dir", default="/tmp/hw-log-csv-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--mb", type=int, default=100)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    tool = os.path.abspath(args.log)
    path = os.path.join(args.dir, f"series-{args.mb}.xls")
    csv = os.path.join(args.dir, "out.csv")
    try:
        if not os.path.exists(path):
            make_log(path, args.mb * 1000 * 1000)
        load_before = os.getloadavg()[0]
        commands = [
            ("`iconv -f UTF-16LE -t UTF-8` (to a file)", ["iconv", "-f", "UTF-16LE", "-t", "UTF-8", path], csv),
            ("`hookwright-log FILE` (the reader alone, summary)", [tool, path], os.devnull),
            ("`hookwright-log FILE --csv OUT`", [tool, path, "--csv", csv], os.devnull),
        ]
        results = [(name, *median_run(cmd, out, args.runs)) for name, cmd, out in commands]
        load_after = os.getloadavg()[0]
        csv_bytes = os.path.getsize(csv)
    finally:
        if not args.keep:
            shutil.rmtree(args.dir, ignore_errors=True)

    base = results[0][1]
    print(f"file {os.path.basename(path)}, CSV {csv_bytes / 1e6:.1f} MB; load average {load_before:.1f} before, "
          f"{load_after:.1f} after; medians of {args.runs}")
    print("| command | user + system | wall | against iconv (CPU) |")
    print("|---|---|---|---|")
    for name, cpu, wall in results:
        print(f"| {name} | {cpu:.2f} s | {wall:.2f} s | {cpu / base:.1f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
