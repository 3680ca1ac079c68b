# Cross-builds the Windows front end on Debian with MinGW-w64 (the posix
# thread model, whose libstdc++ has std::thread and std::mutex). Executables
# run under Wine, so ctest and GoogleTest's test discovery can start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVALIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVALIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVALIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVALIN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOVALIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
