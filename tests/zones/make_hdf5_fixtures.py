#!/usr/bin/python3
"""Writes the zone reader's HDF5 fixtures (the .cas.h5/.msh.h5 form) with h5py
(Debian's python3-h5py, hence the system Python) into fixtures/, next to this
script, with the expected zone table of each good file.

The layout is the one current Fluent versions write: /meshes/1/{cells,faces}/
zoneTopology tables (one value per zone in each dataset, the zone names in one
fixed-length string with ';' between them) and the zone words in the classic
(39 ...) text of /settings/Thread Variables. Mesh data is filler: the reader
must never look at it.
"""
import os
import sys

import h5py
import numpy as np

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def text(group, name, value, nul=True):
    """A fixed-length NULLTERM string of one element, written byte for byte:
    with nul, one byte longer than the text (Fluent); without, exactly its
    length (Fluent Meshing), which no conversion must cut."""
    raw = value.encode("ascii")
    size = len(raw) + (1 if nul else 0)
    tid = h5py.h5t.C_S1.copy()
    tid.set_size(max(size, 1))
    tid.set_strpad(h5py.h5t.STR_NULLTERM)
    space = h5py.h5s.create_simple((1,))
    dsid = h5py.h5d.create(group.id, name.encode(), tid, space)
    dsid.write(h5py.h5s.ALL, h5py.h5s.ALL, np.array([raw.ljust(size, b"\0")], dtype=f"S{max(size, 1)}"), mtype=tid)
    h5py.Dataset(dsid).attrs["version"] = np.int32(3)


def numbers(group, name, values, dtype):
    # Chunked and compressed, as Fluent writes them.
    group.create_dataset(name, data=np.array(values, dtype=dtype), chunks=(max(len(values), 1),),
                         compression="gzip", compression_opts=6)


def topology(group, zones, cell, case, nul=True, drop=(), retype=None):
    """zones: (id, name, first, last, code); drop: datasets left out;
    retype: {dataset: values} written instead, in whatever type they have."""
    g = group.create_group("zoneTopology")
    g.attrs["nZones"] = np.uint64(len(zones))
    columns = {
        "id": ([z[0] for z in zones], np.int32),
        "minId": ([z[2] for z in zones], np.uint64),
        "maxId": ([z[3] for z in zones], np.uint64),
        "childZoneId": ([0] * len(zones), np.int32),
        "dimension": ([3] * len(zones), np.uint64),
    }
    if cell:
        columns["cellType"] = ([4] * len(zones), np.int32)
        if case:
            columns["zoneType"] = ([z[4] for z in zones], np.int32)
    else:
        columns["faceType"] = ([4] * len(zones), np.int32)
        columns["shadowZoneId"] = ([z[5] if len(z) > 5 else 0 for z in zones], np.int32)
        columns["zoneType"] = ([z[4] for z in zones], np.int32)
        if case:
            for extra in ("c0", "c1", "flags"):
                columns[extra] = ([0] * len(zones), np.int32)
    for name, (values, dtype) in columns.items():
        if name in drop:
            continue
        if retype and name in retype:
            g.create_dataset(name, data=retype[name])
        else:
            numbers(g, name, values, dtype)
    if "name" not in drop:
        if retype and "name" in retype:
            g.create_dataset("name", data=retype["name"])
        else:
            text(g, "name", ";".join(z[1] for z in zones), nul)
    text(g, "fields", "childZoneId;faceType;shadowZoneId;zoneType;")


def mesh_file(path, cells, faces, words=None, case=True, nul=True, dimension=3, drop=None, retype=None,
              settings=True):
    """drop/retype: {"cells"|"faces": ...} passed to topology()."""
    drop, retype = drop or {}, retype or {}
    with h5py.File(path, "w") as f:
        m = f.create_group("meshes").create_group("1")
        m.attrs["dimension"] = np.int32(dimension)
        m.attrs["version"] = np.int32(1)
        ncells = max([z[3] for z in cells or []] or [0])
        nfaces = max(z[3] for z in faces)
        for k, v in (("cellCount", ncells), ("faceCount", nfaces), ("nodeCount", 8)):
            m.attrs[k] = np.uint64(v)
        if cells is not None:
            c = m.create_group("cells")
            topology(c, cells, True, case, nul, drop.get("cells", ()), retype.get("cells"))
            numbers(c.create_group("ctype").create_group("1"), "cell-types", [4] * max(ncells, 1), np.int16)
        fg = m.create_group("faces")
        topology(fg, faces, False, case, nul, drop.get("faces", ()), retype.get("faces"))
        numbers(fg.create_group("c0"), "1", list(range(nfaces)), np.uint32)
        numbers(m.create_group("nodes").create_group("coords"), "1", [0.5] * 24, np.float64)
        if settings:
            s = f.create_group("settings")
            text(s, "Origin", "Fluent Hookwright fixture")
            if words is not None:
                text(s, "Thread Variables", words)


def words(entries):
    return '\n(0 "Zone variables:")\n' + "".join(f"(39 ({i} {t} {n} 1)(\n(material . air)\n))\n"
                                                  for i, t, n in entries)


def table(path, rows):
    with open(path, "w") as f:
        f.write("id\tname\ttype\tkind\tcount\n")
        for r in rows:
            f.write("\t".join(str(v) for v in r) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    join = lambda name: os.path.join(OUT, name)

    # A case: a fluid and a solid cell zone, a periodic pair (with shadow ids),
    # edge zones that have no faces, names with ':' and a terminating NUL.
    cells = [(3, "solid:block", 41, 60, 17), (2, "fluid", 1, 40, 1)]
    faces = [(9, "left", 101, 110, 12, 10), (10, "right", 111, 120, 8, 9), (4, "default-interior", 1, 80, 2),
             (5, "wall:solid", 81, 100, 3), (11, "inlet", 121, 124, 10)]
    mesh_file(join("room.cas.h5"), cells, faces, words([
        (2, "fluid", "fluid"), (3, "solid", "solid:block"), (4, "interior", "default-interior"),
        (5, "wall", "wall:solid"), (9, "periodic", "left"), (10, "shadow", "right"),
        (11, "velocity-inlet", "inlet"), (20, "boundary-edge", "edges-1"), (21, "interior-edge", "edges-2")]))
    table(join("room.cas.h5.zones.tsv"), [
        (2, "fluid", "fluid", "cell", 40), (3, "solid:block", "solid", "cell", 20),
        (4, "default-interior", "interior", "face", 80), (5, "wall:solid", "wall", "face", 20),
        (9, "left", "periodic", "face", 10), (10, "right", "shadow", "face", 10), (11, "inlet", "velocity-inlet", "face", 4)])

    # A mesh from Fluent Meshing without Thread Variables and names without a
    # NUL: face types from their codes (1012/1008 too), cell types unknown.
    cells = [(2, "core", 1, 12, 0)]
    faces = [(3, "outlet", 1, 4, 5), (4, "side-a", 5, 6, 1012, 5), (5, "side-b", 7, 8, 1008, 4),
             (6, "axis", 9, 11, 37), (7, "empty", 12, 11, 3), (8, "default-interior", 12, 40, 2)]
    mesh_file(join("duct-nowords.msh.h5"), cells, faces, None, case=False, nul=False)
    table(join("duct-nowords.msh.h5.zones.tsv"), [
        (2, "core", "", "cell", 12), (3, "outlet", "pressure-outlet", "face", 4), (4, "side-a", "periodic", "face", 2),
        (5, "side-b", "periodic-shadow", "face", 2), (6, "axis", "axis", "face", 3),
        (8, "default-interior", "interior", "face", 29)])

    # A surface mesh: no cells group at all; 2D.
    faces = [(1, "curve", 1, 7, 3)]
    mesh_file(join("surface.msh.h5"), None, faces, words([(1, "wall", "curve")]), case=False, dimension=2)
    table(join("surface.msh.h5.zones.tsv"), [(1, "curve", "wall", "face", 7)])

    # Bad files: each names the dataset at fault.
    good_cells, good_faces = [(2, "fluid", 1, 40, 1)], [(3, "wall", 1, 9, 3), (4, "inlet", 10, 12, 10)]
    bad = {
        "bad-missing-maxid.cas.h5": dict(drop={"faces": ("maxId",)}),
        "bad-missing-names.cas.h5": dict(drop={"cells": ("name",)}),
        "bad-float-minid.cas.h5": dict(retype={"faces": {"minId": np.array([1.0, 10.0])}}),
        "bad-number-names.cas.h5": dict(retype={"faces": {"name": np.array([1, 2], dtype=np.int32)}}),
        "bad-short-maxid.cas.h5": dict(retype={"faces": {"maxId": np.array([9], dtype=np.uint64)}}),
        "bad-name-count.cas.h5": dict(retype={"cells": {"name": np.array([b"a;b;c"])}}),
        "bad-backwards.cas.h5": dict(retype={"faces": {"maxId": np.array([9, 5], dtype=np.uint64)}}),
    }
    for name, kw in bad.items():
        mesh_file(join(name), good_cells, good_faces, words([(2, "fluid", "fluid")]), **kw)
    mesh_file(join("bad-words.cas.h5"), good_cells, good_faces, '(39 (2 fluid fluid 1)(\n(material "air)\n')
    with h5py.File(join("bad-no-meshes.h5"), "w") as f:
        f.create_dataset("x", data=np.arange(4))
    with h5py.File(join("bad-data-file.dat.h5"), "w") as f:
        f.create_group("results").create_group("1")
        f.create_group("settings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
