# The project's version (project() in CMakeLists.txt) as a header for the C++ code: the target
# sapwick_version puts "sapwick/version.h" on its users' include path. setup.py reads the same
# project() line for the Python package.
set(SAPWICK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${SAPWICK_GENERATED_INCLUDE_DIR}/sapwick/version.h @ONLY)
add_library(sapwick_version INTERFACE)
target_include_directories(sapwick_version INTERFACE ${SAPWICK_GENERATED_INCLUDE_DIR})
