# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the programs run under Wine.
# The -posix compilers, because the win32-thread ones have no std::mutex or std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BELVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BELVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BELVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BELVO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BELVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with the C and C++ runtimes and winpthread inside: nothing to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and build steps run the programs through Wine, in the build's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../tests/support/with-wine.sh ${CMAKE_BINARY_DIR}/wine-prefix)
