# Cross toolchain: 64-bit Windows with MinGW-w64. A test tier only, for
# machines whose kernel runs no 32-bit programs: the product is the 32-bit DLL.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(vpi_wine_runner wine64-run)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
