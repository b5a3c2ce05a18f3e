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

# Precompiled system headers for the two Windows builds: the mingw compilers spend about half
# of a test file's time in <windows.h>, GoogleTest and the standard library. The portable code
# gets the standard library only (it must never see <windows.h>); the front end adds the Win32
# headers; the test programs share one header each (portable and window tests), built once.
# The native build gains little from them (its code generation for the sanitizers dominates).
option(KARV_PCH "Precompiled system headers in the Windows builds" ON)
set(KARV_PCH_STD <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <string> <vector>)
set(KARV_PCH_WIN <windows.h> <commctrl.h>)
set(KARV_USE_PCH OFF)
if(KARV_WINDOWS AND KARV_PCH)
  set(KARV_USE_PCH ON)
  # ccache keeps compiling with a precompiled header only when told the header's time stamps
  # and the predefined macros may be ignored.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
    set(_pch_env env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_pch_env} ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(CMAKE_C_COMPILER_LAUNCHER ${_pch_env} ${CMAKE_C_COMPILER_LAUNCHER})
  endif()
endif()

# karv_pch TARGET HEADERS...: TARGET's sources are compiled with HEADERS precompiled (Windows
# builds only).
function(karv_pch target)
  if(KARV_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# How many tests of one program run in one CTest test: the programs of real windows under Wine
# take seconds a test, the portable tests a fraction of that.
set(KARV_TESTS_PER_SHARD_UI 5 CACHE STRING "Tests of real windows per CTest shard")
set(KARV_TESTS_PER_SHARD 60 CACHE STRING "Portable tests per CTest shard")
set(KARV_MAX_SHARDS 8 CACHE STRING "The most CTest shards of one test program")

# The time each test took in one earlier run (cmake/test-costs.txt): a fresh build has no times
# of its own, and CTest starts the most costly tests first. A test not in the list: a tenth
# of a minute for a program of real windows, less for a portable one.
if(KARV_WINDOWS)
  set(KARV_COST_BUILD ${KARV_WIN_ARCH})
else()
  set(KARV_COST_BUILD linux)
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt KARV_TEST_COSTS REGEX "^${KARV_COST_BUILD} ")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt)

function(karv_test_cost test ui)
  set(cost 1)
  if(ui)
    set(cost 6)
  endif()
  string(REPLACE "." "\\." pattern "^${KARV_COST_BUILD} ${test} ")
  set(lines ${KARV_TEST_COSTS})
  list(FILTER lines INCLUDE REGEX "${pattern}")
  if(lines)
    list(GET lines 0 line)
    string(REGEX REPLACE "^[^ ]+ [^ ]+ " "" cost "${line}")
  endif()
  set_tests_properties(${test} PROPERTIES COST ${cost})
endfunction()

# A gtest executable registered with CTest (run through Wine in the Windows builds). A large
# program is split into shards (GoogleTest's own sharding: every shard runs every n-th test),
# registered as name.1ofN ... name.NofN, so that its tests run side by side.
function(karv_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE karv_test_support ${T_LIBS} gmock gtest)
  set(ui OFF)
  if(name MATCHES "_ui_tests$")
    set(ui ON)
  endif()
  # One precompiled header for all portable test programs, one for all window test programs
  # (tests/CMakeLists.txt makes them).
  if(KARV_USE_PCH)
    if(ui)
      target_precompile_headers(${name} REUSE_FROM karv_pch_ui_tests)
    else()
      target_precompile_headers(${name} REUSE_FROM karv_pch_tests)
    endif()
  endif()
  # The tests the sources define (a parameterised one counts once: at least as many run).
  set(count 0)
  foreach(src ${T_SOURCES})
    file(STRINGS ${src} defs REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH defs n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  if(ui)
    set(per ${KARV_TESTS_PER_SHARD_UI})
  else()
    set(per ${KARV_TESTS_PER_SHARD})
  endif()
  math(EXPR shards "(${count} + ${per} - 1) / ${per}")
  if(shards GREATER KARV_MAX_SHARDS)
    set(shards ${KARV_MAX_SHARDS})
  endif()
  set(env "KARV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "KARV_BINARY_DIR=${CMAKE_BINARY_DIR}" "KARV_GTEST=1")
  if(ui)
    list(APPEND env "KARV_NEEDS_DISPLAY=1")
  endif()
  set(tests)
  if(shards LESS_EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND tests ${name})
  else()
    foreach(i RANGE 1 ${shards})
      math(EXPR index "${i} - 1")
      set(t ${name}.${i}of${shards})
      add_test(NAME ${t} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${t} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${t})
    endforeach()
  endif()
  # The limit catches a hung program; the cut-off tests of the exchange take minutes under
  # Wine on a busy machine, so it is wide.
  set_tests_properties(${tests} PROPERTIES TIMEOUT 1800 LABELS ${name})
  # Tests of real windows each take a display of their own, with its focus and keyboard: a
  # seat of the Wine pool (scripts/wine-pool.sh), handed out by CTest as the resource
  # "displays".
  if(ui)
    set_tests_properties(${tests} PROPERTIES RESOURCE_GROUPS "displays:1")
  endif()
  foreach(t ${tests})
    karv_test_cost(${t} ${ui})
  endforeach()
endfunction()
