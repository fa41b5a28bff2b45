#!/usr/bin/python3
"""Times `hookwright-gen --zones` on generated HDF5 case files (.cas.h5) of
growing size: listing reads the zone tables and Thread Variables only, so its
time should stay flat however large the mesh data is.

usage: zones_hdf5_bench.py HOOKWRIGHT_GEN [--dir DIR] [--runs N] [--sizes-mb 10,100,1000] [--keep]

Needs h5py (Debian's python3-h5py, hence the system Python). The files go to
DIR (default /tmp/hw-zones-hdf5-bench), removed at the end unless --keep. Each
figure is the median of N runs (default 5) after one warm-up run.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

import h5py
import numpy as np

STEP = 1 << 22  # values written per slice: bounded memory whatever the size


def fill(dataset, total, value):
    for start in range(0, total, STEP):
        n = min(STEP, total - start)
        dataset[start:start + n] = np.arange(start, start + n, dtype=dataset.dtype) % value


def text(group, name, value):
    tid = h5py.h5t.C_S1.copy()
    tid.set_size(len(value) + 1)
    tid.set_strpad(h5py.h5t.STR_NULLTERM)
    group.create_dataset(name, data=np.array([value.encode()], dtype=f"S{len(value) + 1}"), dtype=h5py.Datatype(tid))


def case_file(path, target_bytes):
    """Nodes (3 doubles), quad faces (4 node ids + 2 cells) share the size;
    mesh data chunked as Fluent writes it, uncompressed so the size is real."""
    nodes = target_bytes // 3 // 24
    faces = (target_bytes - nodes * 24) // 24
    cells = faces // 3
    with h5py.File(path, "w") as f:
        m = f.create_group("meshes").create_group("1")
        m.attrs["dimension"] = np.int32(3)
        coords = m.create_group("nodes").create_group("coords").create_dataset(
            "1", shape=(nodes * 3,), dtype=np.float64, chunks=(1 << 16,))
        fill(coords, nodes * 3, 1000)
        fg = m.create_group("faces")
        conn = fg.create_group("nodes").create_group("1").create_dataset(
            "nodes", shape=(faces * 4,), dtype=np.uint32, chunks=(1 << 17,))
        fill(conn, faces * 4, max(nodes, 1))
        for side in ("c0", "c1"):
            d = fg.create_group(side).create_dataset("1", shape=(faces,), dtype=np.uint32, chunks=(1 << 17,))
            fill(d, faces, max(cells, 1))
        zones = [(3, "walls", 1, faces // 10, 3), (4, "inlet", faces // 10 + 1, faces // 5, 10),
                 (5, "default-interior", faces // 5 + 1, faces, 2)]
        for group, rows, cell in ((fg, zones, False), (m.create_group("cells"), [(2, "fluid", 1, cells, 1)], True)):
            t = group.create_group("zoneTopology")
            t.attrs["nZones"] = np.uint64(len(rows))
            t.create_dataset("id", data=np.array([r[0] for r in rows], dtype=np.int32))
            t.create_dataset("minId", data=np.array([r[2] for r in rows], dtype=np.uint64))
            t.create_dataset("maxId", data=np.array([r[3] for r in rows], dtype=np.uint64))
            t.create_dataset("zoneType", data=np.array([r[4] for r in rows], dtype=np.int32))
            text(t, "name", ";".join(r[1] for r in rows))
        s = f.create_group("settings")
        text(s, "Thread Variables", "".join(f"(39 ({i} {t} {n} 1)(\n))\n" for i, t, n in
                                            [(2, "fluid", "fluid"), (3, "wall", "walls"),
                                             (4, "velocity-inlet", "inlet"), (5, "interior", "default-interior")]))


def median_seconds(command, runs):
    """Wall and CPU (user + system) time, medians: on a shared machine the CPU
    time is the steadier of the two."""
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    walls, cpus = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        walls.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return statistics.median(walls), statistics.median(cpus)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gen")
    parser.add_argument("--dir", default="/tmp/hw-zones-hdf5-bench")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes-mb", default="10,100,1000")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    gen = os.path.abspath(args.gen)
    rows, first = [], None
    try:
        for size in (int(s) for s in args.sizes_mb.split(",")):
            path = os.path.join(args.dir, f"case-{size}.cas.h5")
            case_file(path, size * 1000 * 1000)
            wall, cpu = median_seconds([gen, "--zones", path], args.runs)
            first = first or cpu
            rows.append((os.path.getsize(path), wall, cpu, cpu / first))
            if not args.keep:
                os.remove(path)
    finally:
        if not args.keep:
            shutil.rmtree(args.dir, ignore_errors=True)
    print("| form | file | --zones wall | --zones CPU | CPU against the first | target |")
    print("|---|---|---|---|---|---|")
    for size, wall, cpu, ratio in rows:
        print(f"| HDF5 case | {size / 1e6:,.0f} MB | {wall * 1000:.1f} ms | {cpu * 1000:.1f} ms | {ratio:.2f} | flat |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
