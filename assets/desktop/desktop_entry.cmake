# Writes the desktop entry of one program folder. The program is on nobody's PATH, so the
# entry names the executable and the icon by their full paths in that folder.
#
# Input variables:
#   KX_DESKTOP_TEMPLATE     kxr10wlt.desktop.in
#   KX_DESKTOP_OUTPUT       the file to write
#   KX_DESKTOP_PROGRAM_DIR  the program folder as it will be on the user's machine
#
# Used at build time (cmake -P, for the staged tree) and by `cmake --install`.

foreach(var KX_DESKTOP_TEMPLATE KX_DESKTOP_OUTPUT KX_DESKTOP_PROGRAM_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "desktop_entry.cmake: ${var} is not set")
    endif()
endforeach()

get_filename_component(program_dir "${KX_DESKTOP_PROGRAM_DIR}" ABSOLUTE)
set(program "${program_dir}/kxr10wlt")
set(icon "${program_dir}/kxr10wlt.png")

# A string value escapes "\" as "\\".
string(REPLACE "\\" "\\\\" KX_DESKTOP_TRYEXEC "${program}")
string(REPLACE "\\" "\\\\" KX_DESKTOP_ICON "${icon}")
# Exec: the path in double quotes, in which " ` $ and \ take a backslash; then the string
# escape above applies on top, and "%" is written "%%" (field codes).
set(quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(KX_DESKTOP_EXEC "\"${quoted}\"")

configure_file("${KX_DESKTOP_TEMPLATE}" "${KX_DESKTOP_OUTPUT}" @ONLY)
