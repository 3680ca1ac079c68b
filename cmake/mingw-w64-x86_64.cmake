# Cross-builds the Windows front end on Debian with MinGW-w64 (the posix
# thread model, whose libstdc++ has std::thread and std::mutex). Executables
# run under Wine, so ctest and GoogleTest's test discovery can start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVALIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVALIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVALIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVALIN_MINGW}-windres)

# The cross compiler's own root, with Windows' headers and libraries.
find_path(TOVALIN_MINGW_ROOT NAMES include/windows.h HINTS /usr/${TOVALIN_MINGW}
    DOC "MinGW-w64's root, with include/windows.h (package mingw-w64-x86-64-dev)")
if(NOT TOVALIN_MINGW_ROOT)
    message(FATAL_ERROR "MinGW-w64's headers were not found: install g++-mingw-w64-x86-64-posix "
        "(scripts/install-deps windows), or set TOVALIN_MINGW_ROOT")
endif()
set(CMAKE_FIND_ROOT_PATH ${TOVALIN_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
# The compiler checks' own projects read this file again: they get the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOVALIN_MINGW_ROOT)
