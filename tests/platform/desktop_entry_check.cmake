# The desktop entry starts the program that sits beside it: in the staged tree, after
# `cmake --install --prefix DIR`, and with DESTDIR for packaging (where it names the final
# place, not the packaging folder).
#
# cmake -DBUILD_DIR=... -DSTAGE_DIR=... -DWORK_DIR=... -P desktop_entry_check.cmake

# Fails unless FILE's Exec runs EXPECTED (quoted, with the file argument) and its TryExec and
# Icon name the program and the icon beside it.
function(check_entry file expected_dir must_exist)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "no desktop entry at ${file}")
    endif()
    file(STRINGS "${file}" exec REGEX "^Exec=")
    file(STRINGS "${file}" tryexec REGEX "^TryExec=")
    file(STRINGS "${file}" icon REGEX "^Icon=")
    if(NOT exec STREQUAL "Exec=\"${expected_dir}/kxr10wlt\" %f")
        message(FATAL_ERROR "${file}: '${exec}' does not run ${expected_dir}/kxr10wlt")
    endif()
    if(NOT tryexec STREQUAL "TryExec=${expected_dir}/kxr10wlt")
        message(FATAL_ERROR "${file}: '${tryexec}'")
    endif()
    if(NOT icon STREQUAL "Icon=${expected_dir}/kxr10wlt.png")
        message(FATAL_ERROR "${file}: '${icon}'")
    endif()
    if(must_exist AND (NOT EXISTS "${expected_dir}/kxr10wlt" OR NOT EXISTS "${expected_dir}/kxr10wlt.png"))
        message(FATAL_ERROR "${file}: the program or the icon it names is missing")
    endif()
endfunction()

check_entry("${STAGE_DIR}/V200/kxr10wlt.desktop" "${STAGE_DIR}/V200" TRUE)

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
check_entry("${WORK_DIR}/prefix/kxr10wlt/V200/kxr10wlt.desktop" "${WORK_DIR}/prefix/kxr10wlt/V200" TRUE)

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${WORK_DIR}/package"
                        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /opt/kx
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install with DESTDIR failed: ${rc}")
endif()
check_entry("${WORK_DIR}/package/opt/kx/kxr10wlt/V200/kxr10wlt.desktop" "/opt/kx/kxr10wlt/V200" FALSE)
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "desktop entries name the program beside them")
