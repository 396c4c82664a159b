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
    neck_isolate_tests()
endfunction()

# neck_isolate_tests()
# Every test of the calling directory, once the directory is read, runs in a home of its own:
# HOME, the XDG folders, TMPDIR and (unless it names one) its working folder lie in
# <build>/test-homes/<test>/, made empty before the run and removed after it by the two tests
# of neck_finish_tests(). So no test reads or writes the user's settings, history or
# temporary folder, and what a hung test leaves stays in the build tree.
set(NECK_TEST_HOMES "${CMAKE_BINARY_DIR}/test-homes")
set(NECK_TEST_HOME_FOLDERS home config data state cache runtime tmp work)
macro(neck_isolate_tests)
    get_property(queued DIRECTORY PROPERTY NECK_TESTS_ISOLATED_HERE)
    if(NOT queued)
        set_property(DIRECTORY PROPERTY NECK_TESTS_ISOLATED_HERE ON)
        cmake_language(DEFER CALL neck_isolate_directory_tests)
    endif()
endmacro()

function(neck_isolate_directory_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set(home "${NECK_TEST_HOMES}/${test}")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
            "HOME=${home}/home" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data"
            "XDG_STATE_HOME=${home}/state" "XDG_CACHE_HOME=${home}/cache"
            "XDG_RUNTIME_DIR=${home}/runtime" "TMPDIR=${home}/tmp")
        get_property(folder TEST ${test} PROPERTY WORKING_DIRECTORY)
        if(NOT folder)
            set_property(TEST ${test} PROPERTY WORKING_DIRECTORY "${home}/work")
        endif()
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED neck_test_homes)
        set_property(GLOBAL APPEND PROPERTY NECK_ISOLATED_TESTS ${test})
    endforeach()
endfunction()

# neck_finish_tests()
# Called at the end of the top-level list file: the homes are made before any test and checked
# and removed after the last; the check fails when a run left anything new or changed in the
# checkout (outside the build folders) or in the home folder of the user who runs the tests.
# A test added without neck_isolate_tests() in its directory stops the configuration.
function(neck_finish_tests)
    get_property(isolated GLOBAL PROPERTY NECK_ISOLATED_TESTS)
    set(pending "${CMAKE_SOURCE_DIR}")
    while(pending)
        list(POP_FRONT pending dir)
        get_property(tests DIRECTORY "${dir}" PROPERTY TESTS)
        foreach(test IN LISTS tests)
            if(NOT test IN_LIST isolated)
                message(FATAL_ERROR "test ${test} runs outside a home of its own: "
                                    "call neck_isolate_tests() in ${dir}")
            endif()
        endforeach()
        get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${subdirectories})
    endwhile()
    if(NOT isolated)
        return()
    endif()
    set(script "${PROJECT_SOURCE_DIR}/tests/support/test_homes.sh")
    add_test(NAME test_homes_made
             COMMAND bash "${script}" make "${NECK_TEST_HOMES}" "${PROJECT_SOURCE_DIR}"
                     "${NECK_TEST_HOME_FOLDERS}" ${isolated})
    add_test(NAME test_homes_left_nothing
             COMMAND bash "${script}" check "${NECK_TEST_HOMES}" "${PROJECT_SOURCE_DIR}")
    set_tests_properties(test_homes_made PROPERTIES FIXTURES_SETUP neck_test_homes TIMEOUT 60)
    set_tests_properties(test_homes_left_nothing PROPERTIES FIXTURES_CLEANUP neck_test_homes
                         TIMEOUT 60)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL neck_finish_tests)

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
