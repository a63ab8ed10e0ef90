# The sanitizer configuration: every target, the physics library included, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and any finding of either ends the
# program. Configure a separate build folder with -DTORVELLAN_SANITIZE=ON (scripts/build.sh
# sanitize does); tests/CMakeLists.txt gives the tests their options and suppressions.
option(TORVELLAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TORVELLAN_SANITIZE)
  if(TORVELLAN_BUILD_FUZZ)
    message(FATAL_ERROR "The fuzz targets bring their own sanitizer; configure them in a build folder of their own.")
  endif()
  # Compiled at -O1 with frame pointers, as the sanitizers recommend for speed: every check
  # stays, stacks stay whole, and the tests run about twice as fast as unoptimised.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -O1 -fno-omit-frame-pointer
                      -fno-optimize-sibling-calls)
  add_link_options(-fsanitize=address,undefined)
endif()
