# The Debian package, made by `cpack -G DEB` in the build folder after a build:
# kxr10wlt_VERSION_ARCH.deb.
#
# It installs the staged installation as one shared by the machine's users:
#   /usr/lib/kxr10wlt/                 root folder: Version.ini, language/mysetup.ini, PerUser.ini
#   /usr/lib/kxr10wlt/V200/            program folder: the programs, language/, Init/, PIC/, help books
#   /usr/bin/kxr10wlt, kxr10wlt-cli    links to the programs (they find their installation from
#                                      the real path of their executable)
#   /usr/share/applications/, /usr/share/icons/hicolor/   desktop entry and icons
#   /usr/lib/udev/rules.d/70-kxr10wlt-serial.rules        keeps modem managers off the cables
# PerUser.ini makes every user's settings live in their own config folder, root's too; the
# installed mysetup.ini, pristine from the sources, is where each user's copy starts.
#
# These are the install component "deb", which a plain `cmake --install` leaves out: that
# keeps copying the staged tree to PREFIX/kxr10wlt/.

if(NOT KX_WITH_UI)
    return()
endif()

set(KX_PACKAGE_MAINTAINER "KX-R10WLT Programming Software <kxr10wlt@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

set(kx_deb_prefix /usr)
set(kx_deb_root lib/kxr10wlt) # relative to the prefix
file(RELATIVE_PATH kx_program_name "${KX_STAGE_DIR}" "${KX_PROGRAM_DIR}")
set(kx_deb_program "${kx_deb_root}/${kx_program_name}")
set(kx_package_src "${PROJECT_SOURCE_DIR}/assets/package")
set(kx_package_out "${CMAKE_BINARY_DIR}/package")

# Program folder: the programs (stripped by cpack), then everything else staged beside them
# except what runs of the staged build wrote there and the staged desktop entry, which names
# the build folder.
install(TARGETS kxr10wlt kxr10wlt-cli RUNTIME DESTINATION "${kx_deb_program}" COMPONENT deb EXCLUDE_FROM_ALL)
install(DIRECTORY "${KX_PROGRAM_DIR}/" DESTINATION "${kx_deb_program}" COMPONENT deb EXCLUDE_FROM_ALL
        PATTERN "kxr10wlt" EXCLUDE
        PATTERN "kxr10wlt-cli" EXCLUDE
        PATTERN "kxr10wlt.desktop" EXCLUDE
        PATTERN "Setting.ini" EXCLUDE
        PATTERN "Habit.ini" EXCLUDE
        PATTERN "BatchFun.ini" EXCLUDE
        PATTERN "TestData.ini" EXCLUDE
        REGEX "\\.~kxsave$" EXCLUDE
        REGEX "/\\.kxr10wlt-probe-[^/]*$" EXCLUDE)

# Root folder: the version table and the start-up settings as shipped, and the marker.
install(FILES "${PROJECT_SOURCE_DIR}/assets/root/Version.ini" "${kx_package_src}/PerUser.ini"
        DESTINATION "${kx_deb_root}" COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/assets/root/mysetup.ini"
        DESTINATION "${kx_deb_root}/language" COMPONENT deb EXCLUDE_FROM_ALL)

# The commands on PATH: relative links into the program folder.
foreach(program kxr10wlt kxr10wlt-cli)
    file(MAKE_DIRECTORY "${kx_package_out}/bin")
    file(CREATE_LINK "../${kx_deb_program}/${program}" "${kx_package_out}/bin/${program}" SYMBOLIC)
    install(FILES "${kx_package_out}/bin/${program}" DESTINATION bin COMPONENT deb EXCLUDE_FROM_ALL)
endforeach()

# Desktop entries from the shared template: the menu's names the command and the themed
# icon; the program folder's names the installed paths, as `cmake --install` writes it.
set(KX_DESKTOP_TRYEXEC kxr10wlt)
set(KX_DESKTOP_EXEC kxr10wlt)
set(KX_DESKTOP_ICON kxr10wlt)
configure_file("${PROJECT_SOURCE_DIR}/assets/desktop/kxr10wlt.desktop.in"
               "${kx_package_out}/applications/kxr10wlt.desktop" @ONLY)
install(FILES "${kx_package_out}/applications/kxr10wlt.desktop"
        DESTINATION share/applications COMPONENT deb EXCLUDE_FROM_ALL)
function(kx_program_folder_desktop_entry)
    set(KX_DESKTOP_TEMPLATE "${PROJECT_SOURCE_DIR}/assets/desktop/kxr10wlt.desktop.in")
    set(KX_DESKTOP_OUTPUT "${kx_package_out}/program/kxr10wlt.desktop")
    set(KX_DESKTOP_PROGRAM_DIR "${kx_deb_prefix}/${kx_deb_program}")
    include("${PROJECT_SOURCE_DIR}/assets/desktop/desktop_entry.cmake")
endfunction()
kx_program_folder_desktop_entry()
install(FILES "${kx_package_out}/program/kxr10wlt.desktop"
        DESTINATION "${kx_deb_program}" COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/kxr10wlt.png"
        DESTINATION share/icons/hicolor/256x256/apps COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/kxr10wlt-64.png"
        DESTINATION share/icons/hicolor/64x64/apps RENAME kxr10wlt.png COMPONENT deb EXCLUDE_FROM_ALL)

install(FILES "${kx_package_src}/70-kxr10wlt-serial.rules"
        DESTINATION lib/udev/rules.d COMPONENT deb EXCLUDE_FROM_ALL)

# --- cpack ---------------------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kxr10wlt)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${KX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for the KX-R10WLT PMR446 handheld radio")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the configuration memory of a KX-R10WLT radio over its serial programming cable,\n\
edits its 128 channels and radio-wide settings, writes them back and keeps them as data\n\
files. Window program kxr10wlt and command-line tool kxr10wlt-cli, in English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${kx_deb_prefix}")
set(CPACK_STRIP_FILES ON)
# One package made of the component above.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME kxr10wlt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries the programs link come from dpkg-shlibdeps where it is installed (it is
# part of dpkg-dev); without it they are named here. The platform plugins and Qt's own
# translations are loaded at run time, so no tool finds them.
find_program(KX_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(kx_deb_depends "qt6-qpa-plugins, qt6-translations-l10n")
if(KX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(PREPEND kx_deb_depends "libqt6core6 (>= 6.2), libqt6gui6 (>= 6.2), libqt6widgets6 (>= 6.2), "
                                  "libqt6serialport6 (>= 6.2), libqt6printsupport6 (>= 6.2), ")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${kx_deb_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
