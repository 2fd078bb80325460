# One test program per layer, one ctest entry per test suite (gtest_filter=Suite.*): a failure names its suite.
find_package(GTest REQUIRED)
include(GoogleTest)

# Temporary files go to a folder of the build tree: the test programs name their files after their tests, which
# keeps suites running side by side apart, but another build tree running the same tests at the same time (a
# second checkout, another build type) would otherwise write the very same files in /tmp.
set(CARYO_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
file(MAKE_DIRECTORY ${CARYO_TEST_TMPDIR})

# What every test runs with. Under the sanitizers, leaks are checked too, except the few that libraries of
# the platform keep on purpose (tests/sanitizer-suppressions.txt says which and why), and undefined
# behaviour prints where it happened.
set(CARYO_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=${CARYO_TEST_TMPDIR}")
if(CARYO_SANITIZE)
  # intercept_tls_get_addr=0: the sanitizer runtime misreads the dynamic TLS blocks of libraries loaded later
  # (C locale, Qt plugins) and its leak tracer crashes on them (google/sanitizers#1322).
  list(APPEND CARYO_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${CARYO_SOURCE_DIR}/tests/sanitizer-suppressions.txt:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# Under the sanitizers the test programs themselves (assertion macros, fixtures: half of what is compiled) are
# built without optimisation, which halves their compile time; the layers they test keep theirs.
set(CARYO_TEST_COMPILE_OPTIONS "")
if(CARYO_SANITIZE)
  set(CARYO_TEST_COMPILE_OPTIONS -O0)
endif()

function(caryo_add_test_program target)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
  target_compile_options(${target} PRIVATE ${CARYO_TEST_COMPILE_OPTIONS})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE Qt6::Test)
    # The helpers shared by the widget tests, such as the watchdog over modal dialogs.
    target_include_directories(${target} PRIVATE ${CARYO_SOURCE_DIR}/tests/support)
  endif()
  target_compile_definitions(${target} PRIVATE
    CARYO_TEST_DATA="${CARYO_SOURCE_DIR}/tests/data"
    CARYO_SOURCE_DIR="${CARYO_SOURCE_DIR}")
  set(suites "")
  foreach(src IN LISTS ARG_SOURCES)
    file(READ ${src} text)
    string(REGEX MATCHALL "(TEST|TEST_F|TYPED_TEST)\\([ \t\r\n]*[A-Za-z_0-9]+" found "${text}")
    foreach(f IN LISTS found)
      string(REGEX REPLACE ".*\\([ \t\r\n]*" "" suite "${f}")
      list(APPEND suites ${suite})
    endforeach()
    string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P\\([ \t\r\n]*[A-Za-z_0-9]+,[ \t\r\n]*[A-Za-z_0-9]+" inst "${text}")
    foreach(f IN LISTS inst)
      string(REGEX REPLACE ".*\\([ \t\r\n]*([A-Za-z_0-9]+),[ \t\r\n]*([A-Za-z_0-9]+)" "\\1/\\2" suite "${f}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(suite IN LISTS suites)
    if(suite MATCHES "SansPrivileges$")
      # Permissions matter to these suites, and root ignores them: run by root, they run as "nobody".
      add_test(NAME ${target}.${suite} COMMAND sh ${CARYO_SOURCE_DIR}/tests/support/sans_privileges.sh
               $<TARGET_FILE:${target}> --gtest_filter=${suite}.*)
      set_tests_properties(${target}.${suite} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    else()
      add_test(NAME ${target}.${suite} COMMAND ${target} --gtest_filter=${suite}.*)
    endif()
    set_tests_properties(${target}.${suite} PROPERTIES
      ENVIRONMENT "${CARYO_TEST_ENVIRONMENT}" TIMEOUT 300)
  endforeach()
endfunction()
