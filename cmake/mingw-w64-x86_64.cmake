# Cross-compilation for Windows x64 with Debian's MinGW-w64 (the -posix compilers: std::thread and
# std::mutex need the POSIX thread model). Used for Qt, pugixml and the project alike
# (scripts/build-windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SERVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SERVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SERVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SERVO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${SERVO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${SERVO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# Libraries and headers come from the MinGW sysroot and the prefixes given in CMAKE_PREFIX_PATH;
# programs (moc, rcc, uic) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SERVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
