# Colour arithmetic must be bit-exact single precision: never contract a*b+c
# into a fused multiply-add, never relax IEEE semantics.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(LUMIVEX_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# float-cast-overflow is not part of GCC's "undefined": a double from a host or
# a file converted to a float it does not fit is undefined behaviour too.
if(LUMIVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer: a build of
# its own, in which only the thread tests are made (tests/CMakeLists.txt).
if(LUMIVEX_SANITIZE_THREAD)
  if(LUMIVEX_SANITIZE)
    message(FATAL_ERROR "LUMIVEX_SANITIZE and LUMIVEX_SANITIZE_THREAD need separate builds")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
