# Helpers shared by every folder: stand-in libraries, program libraries and
# their test executables.

# Environment every test runs in: headless Qt, fixed locale and hash seed,
# modules found in the build's module folder.
set(TQ_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "LC_ALL=C.UTF-8"
  "QT_HASH_SEED=0"
  "TQ_MODULE_PATH=${TQ_BIN_DIR}"
)

# tq_add_tests(NAME SOURCES ... LIBS ... [SHARDS N])
# One GoogleTest executable registered with CTest; with SHARDS, registered as N
# tests that each run a share of its cases, so that a long executable runs on
# every core and no share comes near the time-out.
function(tq_add_tests NAME)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_LIBS} StandInTestMain GTest::gtest GTest::gmock)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(NOT T_SHARDS)
    add_test(NAME ${NAME} COMMAND ${NAME})
    set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "${TQ_TEST_ENV}" TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${NAME}_${index} COMMAND ${NAME})
    set_tests_properties(${NAME}_${index} PROPERTIES TIMEOUT 600 ENVIRONMENT
      "${TQ_TEST_ENV};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# tq_add_standin(NAME SOURCES ... DEPENDS ... [STATIC] [TESTS ...])
# A stand-in library with its public include folder, its alias Platform::NAME
# and, when TESTS are given, its test executable NAME_tests.
function(tq_add_standin NAME)
  cmake_parse_arguments(S "STATIC" "" "SOURCES;DEPENDS;TESTS" ${ARGN})
  if(S_STATIC)
    add_library(${NAME} STATIC ${S_SOURCES})
  else()
    add_library(${NAME} SHARED ${S_SOURCES})
  endif()
  add_library(Platform::${NAME} ALIAS ${NAME})
  target_include_directories(${NAME} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${NAME} PUBLIC ${S_DEPENDS})
  if(S_TESTS)
    tq_add_tests(${NAME}_tests SOURCES ${S_TESTS} LIBS ${NAME})
  endif()
endfunction()

# tq_add_module(NAME SOURCES ... DEPENDS ...)
# A CAD-library module: a shared object NAME.tx in the module folder.
function(tq_add_module NAME)
  cmake_parse_arguments(M "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${NAME} MODULE ${M_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${M_DEPENDS})
  # The module template's static singleton would otherwise become a GNU
  # "unique" symbol, and glibc never unloads a library holding one: the
  # module's static destructors must run at unload, not at process exit.
  target_compile_options(${NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".tx"
    LIBRARY_OUTPUT_DIRECTORY "${TQ_BIN_DIR}")
endfunction()
