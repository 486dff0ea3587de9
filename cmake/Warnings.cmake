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
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velmorax_options INTERFACE -fsanitize=address,undefined)
endif()
