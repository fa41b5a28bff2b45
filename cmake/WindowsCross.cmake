# What a cross build for Windows takes from the Linux host (see cmake/mingw-w64-x86_64.cmake).

# nlohmann-json is header-only: its headers alone, not all of /usr/include,
# whose C library headers would shadow mingw's.
set(HW_JSON_INCLUDE /usr/include CACHE PATH "Folder holding nlohmann/json.hpp")
set(hw_json_root ${PROJECT_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${hw_json_root})
file(CREATE_LINK ${HW_JSON_INCLUDE}/nlohmann ${hw_json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${hw_json_root})

# zlib for the zone reader comes from Debian's libz-mingw-w64-dev (under
# /usr/x86_64-w64-mingw32); HW_WIN_ZLIB_ROOT names another build of it.
set(HW_WIN_ZLIB_ROOT "" CACHE PATH "zlib built for x86_64-w64-mingw32 (include/, lib/)")
if(HW_WIN_ZLIB_ROOT)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${HW_WIN_ZLIB_ROOT})
endif()

# Qt for Windows (scripts/build-qt-mingw.sh) for the window; its tools (moc)
# are the host's, given as QT_HOST_PATH.
set(HW_WIN_QT_ROOT "" CACHE PATH "Qt 6 built for x86_64-w64-mingw32 (its install prefix)")
if(HW_WIN_QT_ROOT)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${HW_WIN_QT_ROOT})
endif()

# A path as a Windows program under Wine sees it: Wine maps / to drive Z:.
function(hw_wine_path out path)
  string(REPLACE "/" "\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()

# libhdf5 for the zone reader's HDF5 form: Debian ships none for mingw-w64, so
# scripts/build-hdf5-mingw.sh builds it (static, C only, deflate from the zlib
# above); HW_WIN_HDF5_ROOT names the folder it prints.
set(HW_WIN_HDF5_ROOT "" CACHE PATH "HDF5 built for x86_64-w64-mingw32 by scripts/build-hdf5-mingw.sh")
if(NOT HW_WIN_HDF5_ROOT)
  message(FATAL_ERROR "HW_WIN_HDF5_ROOT is not set: run scripts/build-hdf5-mingw.sh and pass the folder it prints")
endif()
find_package(ZLIB REQUIRED)
find_library(HW_WIN_HDF5_LIBRARY NAMES hdf5 libhdf5 PATHS ${HW_WIN_HDF5_ROOT}/lib
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(HDF5::HDF5 STATIC IMPORTED)
set_target_properties(HDF5::HDF5 PROPERTIES IMPORTED_LOCATION ${HW_WIN_HDF5_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${HW_WIN_HDF5_ROOT}/include
  INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;shlwapi;ws2_32")

# gcc 12 reports std::string concatenations as overlapping copies when it
# optimises them (-Wrestrict, GCC bug 105329): a false positive that -Werror
# would turn into a failed Release build for Windows.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
