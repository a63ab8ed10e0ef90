# The sanitizer configuration: every target, the physics library included, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and any finding of either ends the
# program. Configure a separate build folder with -DTORVELLAN_SANITIZE=ON (scripts/build.sh
# sanitize does); tests/CMakeLists.txt gives the tests their options and suppressions.
option(TORVELLAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TORVELLAN_SANITIZE)
  if(TORVELLAN_BUILD_FUZZ)
    message(FATAL_ERROR "The fuzz targets bring their own sanitizer; configure them in a build folder of their own.")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
