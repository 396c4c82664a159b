# SPDX-License-Identifier: GPL-3.0-or-later

# neck_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <s>] [QT])
# One CTest entry per test file. QT tests run headless on the offscreen platform.
function(neck_add_test name)
    cmake_parse_arguments(ARG "QT;GTEST" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(ARG_GTEST)
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    endif()
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE Qt6::Test)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    # Leak reports stay on for the Qt-free core; the desktop libraries under Qt keep
    # process-lifetime caches that LeakSanitizer would report on every GUI test.
    if(ARG_QT)
        set(leaks 0)
    else()
        set(leaks 1)
    endif()
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8"
            "ASAN_OPTIONS=detect_leaks=${leaks}:abort_on_error=1"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# neck_use_test_locales(<test>)
# Tests that switch to real locales (a comma as decimal point, a two-byte separator) find them
# through LOCPATH. A fresh system may have none generated, so they are compiled once into the
# build tree from the system's locale sources (Debian's `locales`); the build fails without them.
set(NECK_TEST_LOCALE_DIR "${CMAKE_BINARY_DIR}/test-locales")
function(neck_use_test_locales test)
    if(NOT TARGET neck_test_locales)
        find_program(NECK_LOCALEDEF localedef REQUIRED)
        set(dir "${NECK_TEST_LOCALE_DIR}")
        add_custom_command(
            OUTPUT "${dir}/de_DE.UTF-8/LC_NUMERIC" "${dir}/ps_AF.UTF-8/LC_NUMERIC"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
            COMMAND "${NECK_LOCALEDEF}" -i de_DE -f UTF-8 "${dir}/de_DE.UTF-8"
            COMMAND "${NECK_LOCALEDEF}" -i ps_AF -f UTF-8 "${dir}/ps_AF.UTF-8"
            COMMENT "Compiling the de_DE.UTF-8 and ps_AF.UTF-8 locales for the tests"
            VERBATIM)
        add_custom_target(neck_test_locales
            DEPENDS "${dir}/de_DE.UTF-8/LC_NUMERIC" "${dir}/ps_AF.UTF-8/LC_NUMERIC")
    endif()
    add_dependencies(${test} neck_test_locales)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "LOCPATH=${NECK_TEST_LOCALE_DIR}"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/locpath-leak.supp")
endfunction()
