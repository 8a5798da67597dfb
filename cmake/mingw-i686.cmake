# Cross build of Quenlo.EXE and the Win32 tests: 32-bit Windows, static
# runtime. Everything is compiled by the -posix thread model of mingw-w64
# (GoogleTest and the tests need std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Wine runs the tests; the wrapper repeats a run only when Wine itself crashed.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-emulator.sh)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Quenlo.EXE alone is linked by the win32 thread-model driver, so its runtime
# is the one built on Win32 threads only: the -posix runtime brings winpthreads,
# which imports kernel32 functions that Windows has only from Vista on, while
# the program must load on Windows XP (ui/CMakeLists.txt).
set(QUENLO_PROGRAM_LINKER i686-w64-mingw32-g++-win32)
