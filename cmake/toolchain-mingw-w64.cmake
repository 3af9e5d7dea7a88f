# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model, so std::thread
# and std::async work). SC_WINDOWS_PREFIX is the folder scripts/deps-windows.sh built the
# third-party libraries into; programs built here run on the build machine under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The prefix is built (or found) once per configure; try_compile projects inherit it.
if(NOT SC_WINDOWS_PREFIX AND NOT SC_WINDOWS_DEPS_BUILDING)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/deps-windows.sh
                  OUTPUT_VARIABLE SC_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE deps_result)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/deps-windows.sh failed")
  endif()
  set(SC_WINDOWS_PREFIX ${SC_WINDOWS_PREFIX} CACHE PATH "Third-party libraries built for Windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SC_WINDOWS_PREFIX SC_WINDOWS_DEPS_BUILDING)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SC_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
# The C and C++ runtimes are linked in, so the programs need only the DLLs Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
