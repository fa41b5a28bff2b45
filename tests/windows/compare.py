#!/usr/bin/env python3
"""Runs the Linux hookwright-gen and the Windows one (under Wine) on the same
settings and requires the same exit status and byte-identical files: every
golden case, then a fixed-seed random sweep whose text fields (names, file-name
prefixes, ID cells) mix ASCII, Chinese and characters code page 936 lacks, with
Chinese and spaces in every path. With --wrong, a build known to narrow text in
the wrong code page must be caught on the same cases."""
import argparse
import json
import random
import shutil
import subprocess
import sys
from pathlib import Path

POOL = ["", "room", "UDF_1", "温度 测试", "房间 A", "上", "D:\\results\\房间", "名字\"引号", "😀表情",
        "€uro·—～é", "ßüÄ•・\u00a0", "12", "0", "a b c", "中文ID", "逐时 输出", "Ω αβ", "𠀀汉"]
# Names the file system takes on both sides (no \ / : * ? " < > |).
FILE_NAMES = ["结果 文件", "房间 A", "room 1", "上 下", "€uro 名", "😀 表情", "UDF"]


def variants(base, rng):
    s = dict(base)
    for key, value in base.items():
        if key.startswith("Edit_") and isinstance(value, str) and rng.random() < 0.7:
            s[key] = rng.choice(POOL)
        elif isinstance(value, list):
            s[key] = [{"FluentId": rng.choice(POOL) if rng.random() < 0.5 else row["FluentId"],
                       "Category": rng.choice(POOL) if rng.random() < 0.3 else row["Category"]}
                      for row in value]
    # The data files' name prefixes, the hooks' names.
    for key in ("Edit_Output_BC", "Edit_Output_Interior", "Edit_Output_Zone", "Edit_Deltat", "Edit_Init",
                "Edit_Demand", "Edit_Execute_at_End"):
        if rng.random() < 0.5:
            s[key] = rng.choice(POOL)
    s["Edit_Output_File_Name"] = rng.choice(FILE_NAMES)
    return s


# The last run's standard error, shown when the two sides differ.
last_error = {}


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    last_error[cmd[0]] = p.stderr.decode("utf-8", "replace")[-2000:]
    return p.returncode


def outcome(cmd, folder, settings, use_o):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    (folder / "设置 文件.json").write_text(json.dumps(settings, ensure_ascii=False), encoding="utf-8")
    args = ["设置 文件.json"] + (["-o", "输出 文件.c"] if use_o else [])
    status = run(cmd + args, folder)
    files = {p.name: p.read_bytes() for p in folder.iterdir() if p.suffix == ".c"}
    return status, files


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--linux", required=True)
    ap.add_argument("--wine-run", required=True)
    ap.add_argument("--windows", required=True)
    ap.add_argument("--wrong")
    ap.add_argument("--golden", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sweep", type=int, default=40)
    ap.add_argument("--seed", type=int, default=936)
    a = ap.parse_args()

    work = Path(a.work) / "比较 目录"
    cases = []
    for d in sorted(Path(a.golden).iterdir()):
        if (d / "settings.json").exists():
            cases.append((d.name, json.loads((d / "settings.json").read_text(encoding="utf-8")), True))
    rng = random.Random(a.seed)
    bases = [c[1] for c in cases]
    for i in range(a.sweep):
        cases.append((f"sweep {i}", variants(rng.choice(bases), rng), rng.random() < 0.5))

    linux = [str(Path(a.linux).resolve())]
    windows = [str(Path(a.wine_run).resolve()), str(Path(a.windows).resolve())]
    failed = checked = 0
    for name, settings, use_o in cases:
        expected = outcome(linux, work / "linux", settings, use_o)
        actual = outcome(windows, work / "windows 窗口", settings, use_o)
        checked += 1
        if expected != actual:
            failed += 1
            print(f"compare: {name}: Linux {expected[0]} {sorted(expected[1])}, "
                  f"Windows {actual[0]} {sorted(actual[1])}: differ", file=sys.stderr)
            if failed <= 3:
                for side, cmd in (("Linux", linux), ("Windows", windows)):
                    if last_error.get(cmd[0]):
                        print(f"compare: {side} said:\n{last_error[cmd[0]]}", file=sys.stderr)
            (work / "failed").mkdir(exist_ok=True)
            (work / "failed" / f"{name}.json").write_text(json.dumps(settings, ensure_ascii=False), encoding="utf-8")

    caught = 0
    if a.wrong:
        wrong = [str(Path(a.wine_run).resolve()), str(Path(a.wrong).resolve())]
        # The cases whose file holds text outside ASCII.
        for name, settings, use_o in cases:
            expected = outcome(linux, work / "linux", settings, use_o)
            if all(b < 0x80 for body in expected[1].values() for b in body):
                continue
            if outcome(wrong, work / "wrong", settings, use_o) != expected:
                caught += 1
            if caught >= 3:
                break
        print(f"compare: the wrong code page differs on {caught} of the cases tried")
        if caught == 0:
            print("compare: the wrong code page went unnoticed", file=sys.stderr)
    print(f"compare: {checked - failed} passed, {failed} failed")
    return 1 if failed or (a.wrong and caught == 0) else 0


if __name__ == "__main__":
    sys.exit(main())
