# The Debian package, sapwick_VERSION_ARCH.deb in the build tree:
#   cmake --build build --target package
# dpkg-shlibdeps works out the libraries (Qt 6, the C++ runtime); the packages the programs
# need at run time beside their libraries are listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sapwick)
set(CPACK_PACKAGE_VENDOR Sapwick)
# The package's Maintainer. The project has no mail address of its own (its manual says where
# reports go), so the default is a name on example.org, a domain kept for examples, which reaches
# no one by mistake; whoever builds the package for others to install names themselves here.
set(SAPWICK_PACKAGE_MAINTAINER "Sapwick developers <sapwick@example.org>"
    CACHE STRING "The Debian package's Maintainer: NAME <ADDRESS>")
set(CPACK_PACKAGE_CONTACT "${SAPWICK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shrinks and cleans HTML documents saved by Microsoft Word")
# The long description, in lines as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Sapwick rebuilds a web page saved by Microsoft Word as a compact HTML 4.0"
    "document, keeping as much formatting as the chosen level says, and copies"
    "its pictures beside it. It comes as a desktop window and as the"
    "command-line tool sapwick-cli for scripts and large batches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(sapwick_runtime_packages
    fonts-liberation2  # the window's captions are laid out for these fonts' metrics
    xdg-utils          # Browse, Help and the About links open files with xdg-open
    qt6-translations-l10n  # the dialogs' own texts in the language of the interface
    libqt6svg6         # Qt's plugins that draw the window's icon (SVG), loaded, not linked
)
list(JOIN sapwick_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
