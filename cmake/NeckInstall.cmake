# SPDX-License-Identifier: GPL-3.0-or-later

# neck_install_gzipped(<file> DESTINATION <dir> [RENAME <name>] [COMPONENT <component>])
# Installs <file> (relative to the current source folder) compressed as <name>.gz (default: the
# file's own name), as Debian wants manual pages and changelogs: gzip -9 without a name or time
# stamp, so that the same text always gives the same bytes.
find_program(NECK_GZIP gzip REQUIRED)

function(neck_install_gzipped file)
    cmake_parse_arguments(ARG "" "DESTINATION;RENAME;COMPONENT" "" ${ARGN})
    get_filename_component(name "${file}" NAME)
    if(ARG_RENAME)
        set(name "${ARG_RENAME}")
    endif()
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    set(plain "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}")
    add_custom_command(
        OUTPUT "${plain}.gz"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${plain}"
        COMMAND "${NECK_GZIP}" -9 -n -f "${plain}"
        DEPENDS "${source}"
        COMMENT "Compressing ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${CMAKE_CURRENT_SOURCE_DIR}_${name}" target)
    string(MD5 target "${target}")
    add_custom_target(neck_gzip_${target} ALL DEPENDS "${plain}.gz")
    if(ARG_COMPONENT)
        install(FILES "${plain}.gz" DESTINATION "${ARG_DESTINATION}" COMPONENT "${ARG_COMPONENT}")
    else()
        install(FILES "${plain}.gz" DESTINATION "${ARG_DESTINATION}")
    endif()
endfunction()
