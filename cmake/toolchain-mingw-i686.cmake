# Cross toolchain: 32-bit Windows with MinGW-w64; tests run through Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-w64-mingw32)
set(vpi_wine_runner wine-run)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
