# The physics library: Debian's box2d source package (kept in a download cache outside the
# checkout), extracted into the build tree, patched with src/Box2D/patches/*.patch and built
# as the static library "box2d" together with the engine's own additions (src/Box2D/b2*.cpp).

set(BOX2D_VERSION 2.4.1)
set(BOX2D_ORIG_TARBALL box2d_${BOX2D_VERSION}.orig.tar.gz)
set(BOX2D_ORIG_SHA256 d6b4650ff897ee1ead27cf77a5933ea197cbeef6705638dd181adc2e816b23c2)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(BOX2D_DEFAULT_CACHE "$ENV{XDG_CACHE_HOME}/torvellan/box2d")
else()
  set(BOX2D_DEFAULT_CACHE "$ENV{HOME}/.cache/torvellan/box2d")
endif()
set(BOX2D_DOWNLOAD_DIR "${BOX2D_DEFAULT_CACHE}" CACHE PATH "Where Debian's box2d source package is downloaded")

set(BOX2D_TARBALL "${BOX2D_DOWNLOAD_DIR}/${BOX2D_ORIG_TARBALL}")
if(NOT EXISTS "${BOX2D_TARBALL}")
  file(MAKE_DIRECTORY "${BOX2D_DOWNLOAD_DIR}")
  message(STATUS "Downloading Debian's box2d source package into ${BOX2D_DOWNLOAD_DIR}")
  execute_process(
    COMMAND apt-get source --download-only box2d=${BOX2D_VERSION}-3
    WORKING_DIRECTORY "${BOX2D_DOWNLOAD_DIR}"
    RESULT_VARIABLE box2d_download_result
    OUTPUT_QUIET)
  if(NOT EXISTS "${BOX2D_TARBALL}")
    # Any Debian revision of the same upstream version carries the same original tarball.
    execute_process(
      COMMAND apt-get source --download-only box2d
      WORKING_DIRECTORY "${BOX2D_DOWNLOAD_DIR}"
      RESULT_VARIABLE box2d_download_result
      OUTPUT_QUIET)
  endif()
  if(NOT EXISTS "${BOX2D_TARBALL}")
    message(FATAL_ERROR "Could not download ${BOX2D_ORIG_TARBALL} with apt-get source (result ${box2d_download_result}); "
                        "deb-src entries are needed (scripts/setup.sh adds them).")
  endif()
endif()

file(SHA256 "${BOX2D_TARBALL}" box2d_tarball_sha256)
if(NOT box2d_tarball_sha256 STREQUAL BOX2D_ORIG_SHA256)
  message(FATAL_ERROR "${BOX2D_TARBALL} has SHA-256 ${box2d_tarball_sha256}, expected ${BOX2D_ORIG_SHA256}")
endif()

# Extract and patch once per patch set: the stamp records the tarball and patch hashes, so a
# reconfigure with the same patches leaves the tree alone, and a changed patch starts afresh.
file(GLOB BOX2D_PATCHES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Box2D/patches/*.patch")
list(SORT BOX2D_PATCHES)
set(box2d_stamp_text "${BOX2D_ORIG_SHA256}")
foreach(patch_file ${BOX2D_PATCHES})
  file(SHA256 "${patch_file}" patch_sha256)
  get_filename_component(patch_name "${patch_file}" NAME)
  string(APPEND box2d_stamp_text "\n${patch_name} ${patch_sha256}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BOX2D_PATCHES})

set(BOX2D_ROOT "${CMAKE_BINARY_DIR}/_deps/box2d")
set(BOX2D_SOURCE_DIR "${BOX2D_ROOT}/box2d-${BOX2D_VERSION}")
set(BOX2D_STAMP "${BOX2D_ROOT}/patched.stamp")
set(box2d_current_stamp "")
if(EXISTS "${BOX2D_STAMP}")
  file(READ "${BOX2D_STAMP}" box2d_current_stamp)
endif()

if(NOT box2d_current_stamp STREQUAL box2d_stamp_text OR NOT EXISTS "${BOX2D_SOURCE_DIR}/include/box2d/box2d.h")
  file(REMOVE_RECURSE "${BOX2D_ROOT}")
  file(MAKE_DIRECTORY "${BOX2D_ROOT}")
  file(ARCHIVE_EXTRACT INPUT "${BOX2D_TARBALL}" DESTINATION "${BOX2D_ROOT}")
  if(NOT EXISTS "${BOX2D_SOURCE_DIR}/include/box2d/box2d.h")
    message(FATAL_ERROR "${BOX2D_TARBALL} did not extract to ${BOX2D_SOURCE_DIR}")
  endif()
  find_program(PATCH_PROGRAM patch REQUIRED)
  foreach(patch_file ${BOX2D_PATCHES})
    execute_process(
      COMMAND ${PATCH_PROGRAM} -p1 --forward --batch --quiet -i "${patch_file}"
      WORKING_DIRECTORY "${BOX2D_SOURCE_DIR}"
      RESULT_VARIABLE patch_result
      OUTPUT_VARIABLE patch_output
      ERROR_VARIABLE patch_output)
    if(NOT patch_result EQUAL 0)
      file(REMOVE_RECURSE "${BOX2D_ROOT}")
      message(FATAL_ERROR "Applying ${patch_file} to box2d ${BOX2D_VERSION} failed:\n${patch_output}")
    endif()
  endforeach()
  file(WRITE "${BOX2D_STAMP}" "${box2d_stamp_text}")
  message(STATUS "box2d ${BOX2D_VERSION} extracted and patched in ${BOX2D_SOURCE_DIR}")
endif()

file(GLOB_RECURSE BOX2D_LIBRARY_SOURCES "${BOX2D_SOURCE_DIR}/src/*.cpp")
file(GLOB BOX2D_ENGINE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Box2D/b2*.cpp")

add_library(box2d STATIC ${BOX2D_LIBRARY_SOURCES} ${BOX2D_ENGINE_SOURCES})
# The library's headers are third-party: system includes for everyone, the library too.
target_include_directories(box2d SYSTEM PUBLIC "${BOX2D_SOURCE_DIR}/include")
target_include_directories(box2d PRIVATE "${BOX2D_SOURCE_DIR}/src")
# Our settings header and the raster headers that the patched library includes.
target_include_directories(box2d PUBLIC "${CMAKE_SOURCE_DIR}/src/Box2D" "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(box2d PUBLIC B2_USER_SETTINGS)
# The library itself is built with its own flags; the engine's additions keep our warnings.
set_source_files_properties(${BOX2D_ENGINE_SOURCES} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Wno-unused-parameter")
# The hooks and the raster cells use Core only (memory manager, error log, arrays): the
# library sits below our physics glue, which links it, and never reaches back up.
target_link_libraries(box2d PUBLIC torvellan_core)
