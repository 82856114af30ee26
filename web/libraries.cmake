# The libraries of the browser build, built by tools/web/build-libs.sh into its cache: static
# installs export only their "-static" targets, under the names the desktop's have.
find_package(SDL2 REQUIRED CONFIG)
# SDL_image reads PNG with its own stb_image, but its installed config asks for libpng all the
# same: an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(lib IN ITEMS SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
# The engine reports a missing object by an exception; emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its library has only <experimental/coroutine> (engine/core/coroutine.hpp), of which clang 14
# says at every coroutine that a later clang drops it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Whole-program optimisation would need emscripten's own libraries built anew for it, into a
# writable copy of its cache (some minutes, on a fresh machine); the wasm is small without.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
