# Helpers that turn the folder layout into targets, so that adding a file needs no CMake edit.
#
#   src/<subsystem>/*.cpp          portable code, built in every build, into karv_<subsystem>
#   src/<subsystem>/ui/*.cpp       Win32 code, Windows builds only, into karv_<subsystem>_ui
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

# Precompiled system headers: the mingw compilers spend about half of a test file's time in
# <windows.h>, GoogleTest and the standard library. The portable code gets the standard library
# only (it must never see <windows.h>); the front end adds the Win32 headers; the test programs
# share one header each (portable and window tests), built once. The native build precompiles
# only the test programs' header (GoogleTest and the standard library: a tenth of a test batch's
# time under the sanitizers); for the rest its code generation dominates.
option(KARV_PCH "Precompiled system headers (libraries in the Windows builds, test programs in all)" ON)
set(KARV_PCH_STD <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <string> <vector>)
set(KARV_PCH_WIN <windows.h> <commctrl.h>)
set(KARV_USE_PCH OFF)
set(KARV_USE_TEST_PCH OFF)
if(KARV_PCH)
  set(KARV_USE_TEST_PCH ON)
  if(KARV_WINDOWS)
    set(KARV_USE_PCH ON)
  endif()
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

# Unity builds: the sources of a target are compiled a batch at a time, each batch as one
# translation unit, so the headers every file includes are read and compiled once per batch.
# The subsystems' libraries (karv_<subsystem>, karv_<subsystem>_ui) and the test programs
# (portable and window tests) are compiled so; the test support library is not (a program takes
# only the objects it needs from it). Turn it off (-DKARV_UNITY=OFF) to have a compile error
# reported against its own file, or to find a file that depends on what another file of its
# batch declared.
#
# The file-local names (helpers or constants in an anonymous namespace, static functions,
# using-declarations or -directives at file scope, macros) of the files of one batch must not
# clash. A new source shifts the batches after it, and may so put two files with the same local
# name together: the build then fails with "redefinition of", "conflicting declaration" or "is
# ambiguous" in a file under build/.../Unity/unity_N_cxx.cxx, and the notes name both source
# files. Rename the helper in one of them (a prefix of its file's name does); a table field read
# by several files is one Felt of store/felter.h (or calc::, store/calcfields_rows.h), which each
# file takes with a using-declaration. A test program's file that clashes may instead be named in
# KARV_UNITY_SKIP (tests/CMakeLists.txt), compiled on its own.
option(KARV_UNITY "Compile the libraries and the test programs in unity batches" OFF)
set(KARV_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# KARV_UNITY_SKIP: the sources (full paths) compiled on their own, outside any batch.
set(KARV_UNITY_SKIP "")

# karv_unity TARGET: TARGET compiled in unity batches when KARV_UNITY is on, without the
# sources named in KARV_UNITY_SKIP.
function(karv_unity target)
  if(NOT KARV_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(skip)
  foreach(src ${sources})
    if(src IN_LIST KARV_UNITY_SKIP)
      list(APPEND skip ${src})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KARV_UNITY_BATCH})
  # GCC warns of a class in an anonymous namespace used as a base (a test fixture) when the
  # class is in an included file, which every source of a batch is.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(skip)
    set_source_files_properties(${skip} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# How many tests of one program run in one CTest test: the programs of real windows under Wine
# take seconds a test, the portable tests a fraction of that.
set(KARV_TESTS_PER_SHARD_UI 5 CACHE STRING "Tests of real windows per CTest shard")
set(KARV_TESTS_PER_SHARD 60 CACHE STRING "Portable tests per CTest shard")
set(KARV_MAX_SHARDS 8 CACHE STRING "The most CTest shards of one test program")

# The time each test took in one earlier run (cmake/test-costs.txt): a fresh build has no times
# of its own, and CTest starts the most costly tests first. A test not in the list: the sum of
# its measured tests' times for a shard split by them, else a tenth of a minute for a program
# of real windows, less for a portable one.
if(KARV_WINDOWS)
  set(KARV_COST_BUILD ${KARV_WIN_ARCH})
else()
  set(KARV_COST_BUILD linux)
endif()
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt KARV_TEST_COSTS REGEX "^${KARV_COST_BUILD} ")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt)

# The seconds of the first line of a cost list ("first second seconds") whose first two words
# are the given ones; <out> is left unset when none is.
function(karv_listed_cost out list first second)
  string(REPLACE "." "\\." pattern "^${first} ${second} ")
  set(lines ${list})
  list(FILTER lines INCLUDE REGEX "${pattern}")
  if(lines)
    list(GET lines 0 line)
    string(REGEX REPLACE "^.* " "" c "${line}")
    set(${out} ${c} PARENT_SCOPE)
  endif()
endfunction()

function(karv_test_cost test ui estimate)
  set(cost 1)
  if(estimate)
    set(cost ${estimate})
  elseif(ui)
    set(cost 6)
  endif()
  karv_listed_cost(cost "${KARV_TEST_COSTS}" ${KARV_COST_BUILD} ${test})
  set_tests_properties(${test} PROPERTIES COST ${cost})
endfunction()

# The programs of real windows are split by the time each test took in an earlier run
# (cmake/ui-test-costs.txt: "program Suite.Test seconds"), not by gtest's round-robin: each
# shard takes the test that costs most next into the shard that costs least so far, so the
# shards end near together and the two longest tests of a program never share one. A shard
# costs a Wine process start and a copy of the demo school, so a program gets a shard per
# KARV_UI_SHARD_SECONDS of its tests' time (at most KARV_MAX_SHARDS). A test that is not in
# the list counts as the program's mean. One shard names no tests: its filter is every test
# but the other shards' ones, so a test the sources' scan does not see (an instance of a
# parameterised test, a definition over two lines) still runs, and the listed times of such
# tests are placed as one piece.
set(KARV_UI_SHARD_SECONDS 100 CACHE STRING "Measured seconds of window tests per CTest shard")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/ui-test-costs.txt KARV_UI_TEST_COSTS REGEX "^[A-Za-z0-9_]+ [A-Za-z0-9_./]+ [0-9]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ui-test-costs.txt)

# The tests the sources define with TEST or TEST_F on one line ("Suite.Name"), disabled ones left
# out.
function(karv_test_names out)
  set(names)
  foreach(src ${ARGN})
    file(STRINGS ${src} defs REGEX "^TEST(_F)?\\([A-Za-z0-9_]+, *[A-Za-z0-9_]+\\)")
    foreach(d ${defs})
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\).*" "\\2.\\3" n "${d}")
      if(NOT n MATCHES "(^|\\.)DISABLED_")
        list(APPEND names ${n})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Splits a program's tests into shards by their measured times: sets <prefix>_COUNT to the
# number of shards (0 when the list has no time for any of its tests), and <prefix>_FILTER_i
# and <prefix>_COST_i (seconds) for i = 1 ... COUNT.
function(karv_ui_shards prefix name)
  karv_test_names(names ${ARGN})
  # The filters name the tests: a test renamed or added configures anew, so that no shard is
  # left with a name that no longer runs anything.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  set(${prefix}_COUNT 0 PARENT_SCOPE)
  set(lines ${KARV_UI_TEST_COSTS})
  list(FILTER lines INCLUDE REGEX "^${name} ")
  if(NOT names OR NOT lines)
    return()
  endif()
  # The measured ones' times; the mean for the others.
  set(known 0)
  set(sum 0)
  foreach(n ${names})
    unset(c)
    karv_listed_cost(c "${lines}" ${name} ${n})
    if(DEFINED c)
      set(cost_${n} ${c})
      math(EXPR known "${known} + 1")
      math(EXPR sum "${sum} + ${c}")
    endif()
  endforeach()
  if(known EQUAL 0)
    return()
  endif()
  math(EXPR mean "(${sum} + ${known} - 1) / ${known}")
  # The listed tests the scan does not name (the instances of a parameterised test) run in the
  # shard that names none: their time is one more piece to place, and the shard it lands in
  # runs every test the others do not name.
  set(rest 0)
  foreach(l ${lines})
    string(REGEX REPLACE "^[^ ]+ ([^ ]+) .*" "\\1" n "${l}")
    if(NOT DEFINED cost_${n})
      string(REGEX REPLACE "^.* " "" c "${l}")
      math(EXPR rest "${rest} + ${c}")
    endif()
  endforeach()
  set(total ${rest})
  set(keyed)
  foreach(n ${names})
    if(NOT DEFINED cost_${n})
      set(cost_${n} ${mean})
    endif()
    math(EXPR total "${total} + ${cost_${n}}")
    # Sorted by cost, longest first: the key is the cost in six digits.
    string(LENGTH "${cost_${n}}" len)
    math(EXPR pad "6 - ${len}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND keyed "${zeros}${cost_${n}} ${n}")
  endforeach()
  string(LENGTH "${rest}" len)
  math(EXPR pad "6 - ${len}")
  string(REPEAT "0" ${pad} zeros)
  list(APPEND keyed "${zeros}${rest} *")
  list(SORT keyed ORDER DESCENDING)
  list(LENGTH names count)
  math(EXPR shards "(${total} + ${KARV_UI_SHARD_SECONDS} - 1) / ${KARV_UI_SHARD_SECONDS}")
  if(shards GREATER KARV_MAX_SHARDS)
    set(shards ${KARV_MAX_SHARDS})
  endif()
  math(EXPR count "${count} + 1")
  if(shards GREATER count)
    set(shards ${count})
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  foreach(i RANGE 1 ${shards})
    set(load_${i} 0)
    set(tests_${i})
  endforeach()
  foreach(k ${keyed})
    string(REGEX REPLACE "^([0-9]+) (.*)" "\\2" n "${k}")
    string(REGEX REPLACE "^([0-9]+) (.*)" "\\1" c "${k}")
    set(best 1)
    foreach(i RANGE 1 ${shards})
      if(load_${i} LESS load_${best})
        set(best ${i})
      endif()
    endforeach()
    math(EXPR load_${best} "${load_${best}} + ${c}")
    if(n STREQUAL "*")
      set(catchall ${best})
    else()
      list(APPEND tests_${best} ${n})
    endif()
  endforeach()
  set(others)
  foreach(i RANGE 1 ${shards})
    if(NOT i EQUAL catchall)
      list(APPEND others ${tests_${i}})
    endif()
  endforeach()
  foreach(i RANGE 1 ${shards})
    if(i EQUAL catchall)
      list(JOIN others ":" f)
      set(f "*-${f}")
    else()
      list(JOIN tests_${i} ":" f)
    endif()
    set(${prefix}_FILTER_${i} "${f}" PARENT_SCOPE)
    set(${prefix}_COST_${i} ${load_${i}} PARENT_SCOPE)
  endforeach()
  set(${prefix}_COUNT ${shards} PARENT_SCOPE)
endfunction()

# A gtest executable registered with CTest (run through Wine in the Windows builds). A large
# program is split into shards, registered as name.1ofN ... name.NofN, so that its tests run
# side by side: a program of real windows with measured times by them (karv_ui_shards), any
# other by GoogleTest's own sharding (every shard runs every n-th test).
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
  karv_unity(${name})
  # One precompiled header for all portable test programs, one for all window test programs
  # (tests/CMakeLists.txt makes them).
  if(KARV_USE_TEST_PCH)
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
  if(ui)
    karv_ui_shards(split ${name} ${T_SOURCES})
  else()
    set(split_COUNT 0)
  endif()
  if(split_COUNT GREATER 1)
    foreach(i RANGE 1 ${split_COUNT})
      set(t ${name}.${i}of${split_COUNT})
      add_test(NAME ${t} COMMAND ${name} --gtest_brief=1 "--gtest_filter=${split_FILTER_${i}}")
      set_tests_properties(${t} PROPERTIES ENVIRONMENT "${env}")
      set(estimate_${t} ${split_COST_${i}})
      list(APPEND tests ${t})
    endforeach()
  elseif(shards LESS_EQUAL 1 OR split_COUNT EQUAL 1)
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
    karv_test_cost(${t} ${ui} "${estimate_${t}}")
  endforeach()
endfunction()

# Tests of a program that run as a CTest test of their own, program.name, beside the program's
# shards, which leave them out: tests that take long, or that use several processors (PROCESSORS,
# which CTest counts against -j). FILTER is a GoogleTest filter ("Suite.Name*", a "-" part for
# tests the group leaves to the shards). Called after karv_test; each call takes its tests
# away from the shards.
function(karv_test_apart program name)
  cmake_parse_arguments(A "" "FILTER;PROCESSORS" "" ${ARGN})
  if(NOT TARGET ${program})
    return()
  endif()
  # The shards run every test but those of the program's groups (GTEST_FILTER, which the
  # command line does not override as it sets none).
  string(REGEX REPLACE "-.*$" "" positive "${A_FILTER}")
  get_property(taken GLOBAL PROPERTY KARV_APART_${program})
  if(taken)
    set(taken "${taken}:${positive}")
  else()
    set(taken "${positive}")
  endif()
  set_property(GLOBAL PROPERTY KARV_APART_${program} "${taken}")
  get_property(all DIRECTORY PROPERTY TESTS)
  set(env)
  foreach(t ${all})
    if(t MATCHES "^${program}(\\.[0-9]+of[0-9]+)?$")
      get_test_property(${t} ENVIRONMENT env)
      list(FILTER env EXCLUDE REGEX "^GTEST_FILTER=")
      set_tests_properties(${t} PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=-${taken}")
    endif()
  endforeach()
  list(FILTER env EXCLUDE REGEX "^GTEST_(TOTAL_SHARDS|SHARD_INDEX)=")
  set(t ${program}.${name})
  add_test(NAME ${t} COMMAND ${program} --gtest_brief=1 "--gtest_filter=${A_FILTER}")
  set_tests_properties(${t} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 1800 LABELS ${program})
  if(A_PROCESSORS)
    set_tests_properties(${t} PROPERTIES PROCESSORS ${A_PROCESSORS})
  endif()
  karv_test_cost(${t} OFF "")
endfunction()
