# kx_add_gtest(name SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
# Tests keep their backups (XDG_DATA_HOME) in the build folder, never in the user's.
function(kx_add_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "KX_STAGE=${KX_STAGE_DIR};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home")
endfunction()

# kx_add_qtest(name SOURCES ... LIBS ...): one QtTest executable, run offscreen.
function(kx_add_qtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KX_STAGE=${KX_STAGE_DIR};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data-home" TIMEOUT 300)
endfunction()
