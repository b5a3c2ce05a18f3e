set(KARV_MINGW_TRIPLE i686-w64-mingw32)
set(KARV_WIN_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
