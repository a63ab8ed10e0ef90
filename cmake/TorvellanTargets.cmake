# Warnings apply to our own targets only; third-party code is compiled as a system include.
function(torvellan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# torvellan_layer(<Folder> [<library below>...]): the static library torvellan_<folder> of
# every source under src/<Folder>/, linking the libraries of the layers below it. The
# global operators (an object of every program) and the physics library's own additions
# (compiled into that library) are left out.
function(torvellan_layer folder)
  string(TOLOWER ${folder} lower)
  set(target torvellan_${lower})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/Core/Memory/GlobalOperators\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/Box2D/b2[^/]*\\.cpp$")
  add_library(${target} STATIC ${sources})
  torvellan_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARGN})
  if(TORVELLAN_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${TORVELLAN_STANDARD_HEADERS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TORVELLAN_LAYER_LIBRARIES ${target})
endfunction()
