# Helpers that turn the folder layout into targets, so that adding a file needs no CMake edit.
#
#   src/<subsystem>/*.cpp          portable code, built in every build, into karv_core
#   src/<subsystem>/ui/*.cpp       Win32 code, Windows builds only, into karv_ui
#   src/platform/posix|win32/      the two implementations of the platform layer
#   tests/<subsystem>/*_test.cpp   portable tests: one executable per subsystem, every build
#   tests/<subsystem>/ui/*_test.cpp Windows-only tests: one executable per subsystem
#   tests/support, tests/fakes     shared test helpers and fake peers

set(KARV_WIN_LIBS user32 gdi32 comctl32 comdlg32 shell32 ole32 uuid ws2_32 wsock32 wininet version psapi advapi32 winmm msimg32)

function(karv_glob out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ARGN})
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# A gtest executable registered with CTest (run through Wine in the Windows builds).
function(karv_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE karv_test_support ${T_LIBS} gmock gtest)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The limit catches a hung program; the cut-off tests of the exchange take minutes under
  # Wine on a busy machine, so it is wide.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "KARV_SOURCE_DIR=${CMAKE_SOURCE_DIR};KARV_BINARY_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 1800)
  # Tests of real windows share one display, its focus and its keyboard: they run one at a
  # time, beside the portable tests. They take longest, so CTest starts them first.
  if(name MATCHES "_ui_tests$")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display COST 1000)
  endif()
endfunction()
