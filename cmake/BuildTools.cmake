# How the build runs, not what it builds: the compiler cache, the linker and precompiled
# headers. None of these changes a program; each can be turned off.

# The compiler cache, shared between checkouts: paths are rewritten relative to the
# checkout (so a clone in another folder hits what this one stored), and precompiled
# headers stay cacheable (ccache needs the pch_defines and time_macros sloppiness for them;
# no source of ours uses __DATE__ or __TIME__). The settings travel with each command, so
# a plain "cmake --build" behaves like scripts/build.sh.
option(TORVELLAN_CCACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(TORVELLAN_CCACHE AND CCACHE_PROGRAM)
  set(torvellan_ccache_launcher env
    "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${torvellan_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${torvellan_ccache_launcher})
endif()

# The linker: lld (Debian's "lld", installed by scripts/setup.sh) links the test programs
# several times faster than the default one, above all with the sanitizers' debug
# information. Any linker the compiler driver knows may be named; empty means the
# compiler's default.
include(CheckLinkerFlag)
set(TORVELLAN_LINKER "lld" CACHE STRING "Linker for -fuse-ld= (empty: the compiler's default)")
if(TORVELLAN_LINKER)
  check_linker_flag(CXX "-fuse-ld=${TORVELLAN_LINKER}" TORVELLAN_LINKER_${TORVELLAN_LINKER}_WORKS)
  if(TORVELLAN_LINKER_${TORVELLAN_LINKER}_WORKS)
    add_link_options("-fuse-ld=${TORVELLAN_LINKER}")
  else()
    message(STATUS "The ${TORVELLAN_LINKER} linker is not available: using the compiler's default")
  endif()
endif()

# Precompiled headers for the outside headers that many sources compile over and over:
# the standard library's that our headers bring into most sources (each library of src/
# precompiles them, see torvellan_layer()), and the test framework as well for the tests
# (tests/CMakeLists.txt). Only outside headers: a header of ours in them would reach
# sources of layers below it, and every change to it would rebuild them all.
# With GCC only: clang is handed its precompiled header by absolute paths that the compiler
# cache cannot rewrite, so a checkout in another folder would find nothing in the cache.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(torvellan_precompile_default ON)
else()
  set(torvellan_precompile_default OFF)
endif()
option(TORVELLAN_PRECOMPILE_HEADERS "Precompile the widely included outside headers" ${torvellan_precompile_default})
set(TORVELLAN_STANDARD_HEADERS
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <functional> <list>
  <map> <memory> <new> <set> <string> <unordered_map> <utility> <vector>)
if(TORVELLAN_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without a time stamp in it, a precompiled header from the cache is as good as a new one.
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
