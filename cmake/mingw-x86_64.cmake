# Cross toolchain: 64-bit Windows (x86_64), for machines that cannot run 32-bit Wine.
set(TOOLCHAIN_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
