# Warnings apply to our own targets only; third-party code is compiled as a system include.
function(torvellan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # In a batch every source is an included file, and GCC warns of a class there whose base
  # or member is of the file's own anonymous namespace (a test's fixture), which compiled
  # alone it takes for the main file's own.
  if(TORVELLAN_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Unity builds: with TORVELLAN_UNITY_BUILD on (test.sh builds that way), a library or test
# program compiles its sources in batches of TORVELLAN_UNITY_BATCH, each batch one
# translation unit that includes them, which compiles everything in a fraction of the time
# (the headers each source shares with its neighbours are read once a batch). The batch
# files include their sources by paths relative to themselves, so that the compiler cache
# finds a batch compiled in another checkout. Sources matching TORVELLAN_UNITY_EXCLUDE
# (files whose own definitions clash with a neighbour's, or that take options of their
# own) are compiled alone.
option(TORVELLAN_UNITY_BUILD "Compile each library and test program in batches of sources" OFF)
set(TORVELLAN_UNITY_BATCH 16 CACHE STRING "Sources in one batch of a unity build")
include(UnityExclude)

# torvellan_unity_sources(<variable> <target> <sources>...): the sources to compile for
# <target>: the sources themselves, or, in a unity build, the batch files and the sources
# that stay alone.
function(torvellan_unity_sources variable target)
  set(sources ${ARGN})
  if(NOT TORVELLAN_UNITY_BUILD)
    set(${variable} ${sources} PARENT_SCOPE)
    return()
  endif()
  # A batch is the sources at the same place in the target's list, so that a source compiled
  # alone leaves every other batch as it was (and in the compiler cache).
  set(dir ${CMAKE_BINARY_DIR}/unity/${target})
  set(result "")
  set(batch "")
  set(position 0)
  list(LENGTH sources total)
  foreach(source ${sources})
    set(alone FALSE)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      set(alone TRUE)
    endif()
    foreach(pattern ${TORVELLAN_UNITY_EXCLUDE})
      if(source MATCHES "${pattern}")
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      list(APPEND result ${source})
    else()
      file(RELATIVE_PATH relative ${dir} ${source})
      string(APPEND batch "#include \"${relative}\"\n")
    endif()
    math(EXPR position "${position} + 1")
    math(EXPR end_of_batch "${position} % ${TORVELLAN_UNITY_BATCH}")
    if((end_of_batch EQUAL 0 OR position EQUAL total) AND NOT batch STREQUAL "")
      math(EXPR index "(${position} - 1) / ${TORVELLAN_UNITY_BATCH}")
      set(file ${dir}/Batch${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "// Compiled as one: a batch of ${target}'s sources.\n${batch}" @ONLY)
      list(APPEND result ${file})
      set(batch "")
    elseif(end_of_batch EQUAL 0)
      set(batch "")
    endif()
  endforeach()
  set(${variable} ${result} PARENT_SCOPE)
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
  torvellan_layer_library(${target} "${sources}" ${ARGN})
endfunction()

# torvellan_layer_library(<target> <sources> [<library below>...]): one layer's static
# library, registered for its link check (tests/CMakeLists.txt).
function(torvellan_layer_library target sources)
  torvellan_unity_sources(sources ${target} ${sources})
  add_library(${target} STATIC ${sources})
  torvellan_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARGN})
  if(TORVELLAN_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${TORVELLAN_STANDARD_HEADERS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TORVELLAN_LAYER_LIBRARIES ${target})
endfunction()

# torvellan_game_layers(<library below>... MEMBERS <folder> <library> ...): the game's
# libraries, torvellan_<library> for each library named in MEMBERS, in the order first
# named there: the first links the libraries below the game, each next one the one before
# it. MEMBERS is the game's folder table, pairing folders of src/Game with their library:
# "<folder>/*" is the files directly in that folder, "<folder>/**" the folder and everything
# under it, "*" the files directly in src/Game. A file belongs to the longest folder that
# holds it; a folder of src/Game that holds a source or header and belongs to none stops the
# configuration with its name. The table is written to GameLibraries.txt in the build folder
# (one "<folder> <library>" line each, in the order given), where the include rules of
# tests/Layers read it; TORVELLAN_GAME_LIBRARIES_FILE holds its path.
function(torvellan_game_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "MEMBERS")
  set(game ${CMAKE_SOURCE_DIR}/src/Game)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${game}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${game}/*.h)
  set(libraries "")
  set(table "")
  set(rules ${arg_MEMBERS})
  while(rules)
    list(POP_FRONT rules pattern library)
    if(NOT library)
      message(FATAL_ERROR "Game library folder \"${pattern}\" names no library")
    endif()
    list(APPEND libraries ${library})
    string(APPEND table "${pattern} ${library}\n")
  endwhile()
  list(REMOVE_DUPLICATES libraries)
  set(table_file ${CMAKE_BINARY_DIR}/GameLibraries.txt)
  file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}")
  set(TORVELLAN_GAME_LIBRARIES_FILE ${table_file} CACHE INTERNAL "The game's folder table, as the build uses it")
  foreach(library ${libraries})
    set(members_${library} "")
  endforeach()
  set(unplaced "")
  foreach(source ${sources} ${headers})
    file(RELATIVE_PATH rel ${game} ${source})
    get_filename_component(folder "${rel}" DIRECTORY)
    set(best_length -1)
    set(best_library "")
    set(rules ${arg_MEMBERS})
    while(rules)
      list(POP_FRONT rules pattern library)
      if(pattern STREQUAL "*")
        set(length 0)
        set(match FALSE)
        if(folder STREQUAL "")
          set(match TRUE)
        endif()
      elseif(pattern MATCHES "^(.+)/\\*\\*$")
        set(root "${CMAKE_MATCH_1}")
        string(LENGTH "${root}" length)
        string(FIND "${folder}/" "${root}/" at)
        set(match FALSE)
        if(at EQUAL 0)
          set(match TRUE)
        endif()
      elseif(pattern MATCHES "^(.+)/\\*$")
        set(root "${CMAKE_MATCH_1}")
        string(LENGTH "${root}" length)
        # Ahead of "<folder>/**" for the same folder.
        math(EXPR length "${length} + 1")
        set(match FALSE)
        if(folder STREQUAL root)
          set(match TRUE)
        endif()
      else()
        message(FATAL_ERROR "Game library folder \"${pattern}\" is neither * nor ends in /* or /**")
      endif()
      if(match AND length GREATER best_length)
        set(best_length ${length})
        set(best_library ${library})
      endif()
    endwhile()
    if(best_library STREQUAL "")
      list(APPEND unplaced "src/Game/${folder}")
    elseif(source MATCHES "\\.cpp$")
      list(APPEND members_${best_library} ${source})
    endif()
  endforeach()
  if(unplaced)
    list(REMOVE_DUPLICATES unplaced)
    list(SORT unplaced)
    list(JOIN unplaced ", " names)
    message(FATAL_ERROR "A folder of src/Game is in none of the game's libraries: ${names}. "
                        "Name it in the game's folder table (torvellan_game_layers in CMakeLists.txt).")
  endif()
  set(below ${arg_UNPARSED_ARGUMENTS})
  foreach(library ${libraries})
    torvellan_layer_library(torvellan_${library} "${members_${library}}" ${below})
    set(below torvellan_${library})
  endforeach()
endfunction()
