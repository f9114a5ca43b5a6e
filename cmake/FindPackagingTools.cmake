# The programs that make and check the files installed beside the two programs: help2man (the
# manual page from the command line's --help), rsvg-convert (the icon's PNG sizes) and
# desktop-file-validate (the desktop entry). Debian: help2man, librsvg2-bin, desktop-file-utils.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert)
find_program(DESKTOP_FILE_VALIDATE_EXECUTABLE desktop-file-validate)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PackagingTools
    REQUIRED_VARS HELP2MAN_EXECUTABLE RSVG_CONVERT_EXECUTABLE DESKTOP_FILE_VALIDATE_EXECUTABLE)
