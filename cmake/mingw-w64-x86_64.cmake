# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, for std::thread and friends):
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VIPSOR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VIPSOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VIPSOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VIPSOR_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${VIPSOR_MINGW_TRIPLET}-objdump)

# Headers, libraries and packages come from the Windows sysroot alone, so
# that nothing of the Linux build is found; programs run on this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VIPSOR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What is built is what is shipped.
set(CMAKE_BUILD_TYPE_INIT Release)
