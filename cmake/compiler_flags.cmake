# Colour arithmetic must be bit-exact single precision: never contract a*b+c
# into a fused multiply-add, never relax IEEE semantics.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(LUMIVEX_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(LUMIVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
