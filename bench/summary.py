#!/usr/bin/env python3
"""Reads Google Benchmark JSON files and prints the figures the targets are
stated in: generation against one write, growth with the row count, the
window's costs against one frame (16 ms)."""
import json
import re
import sys
from collections import defaultdict

FRAME_MS = 16.0
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def ms(b, key="real_time"):
    return b[key] * UNIT_MS[b.get("time_unit", "ns")]


def main(paths):
    runs, fits = [], {}
    for p in paths:
        try:
            with open(p, encoding="utf-8") as f:
                found = json.load(f)["benchmarks"]
            runs += [b for b in found if b.get("run_type") == "iteration"]
            fits.update({b["name"][: -len("_BigO")].split("/iterations")[0]: b["big_o"]
                         for b in found if b["name"].endswith("_BigO") and "big_o" in b})
        except (OSError, ValueError, KeyError):
            print(f"(no figures in {p})")

    print("\n== generation against one write of the same bytes (target: ratio under 3)")
    for b in runs:
        if b["name"].startswith("GenerateAgainstOneWrite/"):
            rows = b["name"].split("rows:")[1].split("/")[0]
            label = "sample set-up" if rows == "0" else rows + " rows per list"
            label += ", new file" if "new_file:1" in b["name"] else ", over the last"
            verdict = "met" if b["ratio"] < 3 else "NOT met"
            print(f"  {label:35} generate {ms(b):7.2f} ms  one write {b['one_write_ms']:7.2f} ms  "
                  f"ratio {b['ratio']:5.2f} {verdict:7}  cpu {b['gen_cpu_ms']:6.2f}/{b['write_cpu_ms']:5.2f} ms "
                  f"= {b['cpu_ratio']:5.2f}  {int(b['file_bytes'])} bytes")

    print("\n== growth with the rows per list, CPU time or the timed operation (linear: x8 from 500 to 4,000 rows;"
          " flagged above x12)")
    families = defaultdict(dict)
    for b in runs:
        m = re.match(r"(.*?)/rows:(\d+)(/.*)?$", b["name"])
        if m and not b["name"].startswith(("GenerateAgainstOneWrite", "Window", "FormAddRow", "FormRule")):
            # A manually timed benchmark times only its operation; its CPU time
            # also holds the untimed set-up (filling thousands of rows).
            manual = "/manual_time" in b["name"]
            families[m.group(1)][int(m.group(2))] = ms(b, "real_time" if manual else "cpu_time")
    for name, t in families.items():
        ns = sorted(t)
        if len(ns) < 2 or t[ns[0]] <= 0:
            continue
        growth = t[ns[-1]] / t[ns[0]]
        linear = ns[-1] / ns[0]
        flag = "  FASTER THAN LINEAR" if growth > 1.5 * linear and t[ns[-1]] > 0.05 else ""
        fit = fits.get(name, "")
        print(f"  {name:26} {ns[0]}: {t[ns[0]]:9.4f} ms  {ns[-1]}: {t[ns[-1]]:9.4f} ms  "
              f"x{growth:5.2f}  fit {fit:5}{flag}")

    ui = [b for b in runs if b["name"].startswith(("Form", "Window"))]
    if ui:
        print(f"\n== the window's costs (target: under {FRAME_MS:g} ms each)")
        for b in ui:
            name = b["name"].replace("/manual_time", "")
            name = re.sub(r"/iterations:\d+", "", name)
            per = ms(b) / 1000 if "Clicks1000" in name else None
            verdict = ("met" if ms(b) < FRAME_MS else "NOT met") if "rows:2000" in name else ""
            extra = f"  ({per * 1000:.3f} us a click)" if per is not None else ""
            print(f"  {name:40} {ms(b):11.4f} ms  {verdict}{extra}")

    files = [b for b in runs if b["name"].startswith(("OpenSettingsFile", "SaveSettingsFile"))]
    if files:
        print("\n== a settings file opened and saved in the window (target: under 50 ms each at 2,000 rows per list)")
        for b in files:
            name = re.sub(r"/iterations:\d+", "", b["name"].replace("/manual_time", ""))
            verdict = ("met" if ms(b) < 50 else "NOT met") if "rows:2000" in name else ""
            print(f"  {name:40} {ms(b):11.4f} ms  {verdict}")


if __name__ == "__main__":
    main(sys.argv[1:])
