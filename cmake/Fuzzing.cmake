# QUORVANE_FUZZ=ON builds the libFuzzer targets in fuzz/. It needs clang, and it turns the
# sanitizers on for everything, so that the code under test is instrumented for coverage
# and stops at the first address or undefined-behaviour report.
option(QUORVANE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(QUORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(QUORVANE_SANITIZE ON CACHE BOOL "Build with AddressSanitizer and UndefinedBehaviorSanitizer" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
