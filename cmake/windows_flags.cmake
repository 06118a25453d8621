# The Windows build's flags, for every target: one standalone exe with the
# C and C++ run-times linked in, hardened, and byte for byte the same from
# the same commit.
#
# The game itself is a window without a console, entered at wWinMain: see
# vipsor_windows_game below.

# -O2 as Debian's own packages are built, not CMake's -O3.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Buffer overflows in the C library's calls and on the stack are caught.
# _FORTIFY_SOURCE's checked calls (__memcpy_chk and friends) live in libssp,
# which the stack protector's flag brings in at link time.
add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong)
add_link_options(-fstack-protector-strong)

# No path of this machine in the exe (__FILE__, debug information): the
# sources as ".", the build folder, which may lie inside them, as "build".
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

# One file: libgcc, libstdc++ and winpthreads linked in, so that only the
# system's DLLs are imported. No time stamp in the PE header, and stripped.
# ASLR (high-entropy included) and DEP are binutils' defaults; the
# windows_exe_hardened tests check them.
add_link_options(-static -Wl,--no-insert-timestamp -s)

# The game: a window and no console (WIN32_EXECUTABLE links it with
# -mwindows), entered at wWinMain with a UTF-16 command line (-municode).
function(vipsor_windows_game target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_compile_options(${target} PRIVATE -municode)
  target_link_options(${target} PRIVATE -municode)
endfunction()
