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
        find_package(GTest REQUIRED)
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
