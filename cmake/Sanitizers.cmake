# QUORVANE_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and makes any finding fatal so that a test run fails instead of printing and passing.
option(QUORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
