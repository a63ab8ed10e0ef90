# Warnings apply to our own targets only; third-party code is compiled as a system include.
function(torvellan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
