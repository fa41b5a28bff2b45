# Cross build for 64-bit Windows that shares the C++ runtime DLLs with Qt
# (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll shipped beside the
# program): Qt's DLLs and the window must use one copy of libstdc++.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
