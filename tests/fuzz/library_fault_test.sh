#!/bin/sh
# The fuzz run's classifier: only a fault inside libhdf5, on memory that is not
# ours, is the library's; a fault in this project's code or in its buffers is not.
here=$(dirname "$0")
classify() { python3 "$here/library_fault.py" libhdf5; }
fail=0
expect() {  # expect STATUS NAME, report on standard input
  classify >/dev/null
  status=$?
  [ "$status" = "$1" ] || { echo "library_fault: $2: status $status, expected $1"; fail=1; }
}
expect 0 "a wild read inside libhdf5" <<'R'
==1==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000
    #0 0x1 in __memcpy_avx512_unaligned_erms string/../sysdeps/x86_64/multiarch/memmove.S:273
    #1 0x2 in __interceptor_memcpy (/b/fuzz_zones_hdf5+0x9d3d7)
    #2 0x3 in H5F__accum_read (/lib/x86_64-linux-gnu/libhdf5_serial.so.103+0xf54de)
    #3 0x4 in hw::Reader::Exists() /w/src/zones/Hdf5Zones.cpp:96:17
R
expect 1 "libhdf5 overrunning a buffer of ours" <<'R'
==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602
    #0 0x1 in __interceptor_memcpy (/b/fuzz_zones_hdf5+0x9d3d7)
    #1 0x2 in H5D__read (/lib/x86_64-linux-gnu/libhdf5_serial.so.103+0x1)

0x602 is located 0 bytes to the right of 8-byte region
allocated by thread T0 here:
    #0 0x3 in malloc (/b/fuzz_zones_hdf5+0x2)
    #1 0x4 in hw::Reader::Names() /w/src/zones/Hdf5Zones.cpp:140:9
R
expect 1 "a fault in our code that called libhdf5" <<'R'
==1==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000
    #0 0x1 in hw::Reader::Run() /w/src/zones/Hdf5Zones.cpp:61:14
    #1 0x2 in H5Literate (/lib/x86_64-linux-gnu/libhdf5_serial.so.103+0x1)
R
expect 1 "no report" </dev/null
exit $fail
