# Project-wide compiler settings: warnings for every target, optional sanitizers.
add_library(velmorax_options INTERFACE)
target_compile_options(velmorax_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(VELMORAX_WERROR)
  target_compile_options(velmorax_options INTERFACE -Werror)
endif()
if(VELMORAX_SANITIZE)
  target_compile_options(velmorax_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    # GCC's flow analysis reports false maybe-uninitialized warnings in sanitized code.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(velmorax_options INTERFACE -fsanitize=address,undefined)
endif()
