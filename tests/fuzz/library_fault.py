#!/usr/bin/env python3
"""Reads a sanitizer report on standard input and says whether its fault lies
inside one of the Debian libraries named as arguments (for example libhdf5):
the first frame of the faulting access that is neither the C library nor the
sanitizer's own is in that library, and so is that of the memory's owner when
the report names one (a buffer of ours that a library overruns is our fault).
Exit status 0 with the frame printed when it is, 1 otherwise."""
import re
import sys

libraries = sys.argv[1:]
frame = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ ")
# The C library's copies and the sanitizer's interceptors only carry the fault.
carriers = ("sysdeps/", "string/", "libc.so", "__interceptor_", "__asan", "__sanitizer", "libclang_rt",
            " in malloc ", " in calloc ", " in realloc ", " in free ")
# Lines that open the stack of the memory's owner.
owners = ("allocated by", "freed by", "located in stack", "is located in", "This frame has")

stacks = [[]]
for line in sys.stdin:
    if any(o in line for o in owners):
        stacks.append([])
    elif frame.match(line):
        stacks[-1].append(line.strip())


def first_own(stack):
    for text in stack:
        if not any(c in text for c in carriers):
            return text
    return None


access = first_own(stacks[0]) if stacks[0] else None
if access is None or not any(lib in access for lib in libraries):
    sys.exit(1)
for owner in stacks[1:]:
    top = first_own(owner)
    if top is None or not any(lib in top for lib in libraries):
        sys.exit(1)
print(access)
sys.exit(0)
