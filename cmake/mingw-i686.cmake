# Cross toolchain: 32-bit Windows (i686), the product's own target.
set(TOOLCHAIN_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
