# Parts of the build that need a package the machine may lack (Qt for the window, Google
# Benchmark, pybind11 for the Python module). Each is a cache variable:
#   AUTO  built when its package is found, left out with a message otherwise (the default)
#   ON    required: a missing package stops the configuration, so that a build that must have
#         the part (CI) cannot lose it silently
#   OFF   left out
macro(sapwick_part variable description)
    set(${variable} AUTO CACHE STRING "${description}: AUTO, ON or OFF")
    set_property(CACHE ${variable} PROPERTY STRINGS AUTO ON OFF)
endmacro()

# sapwick_find_for_part(VARIABLE PACKAGE [find_package arguments...]): finds PACKAGE as the part
# asks (QUIET for AUTO, REQUIRED for ON) and sets VARIABLE_BUILT to whether the part is built.
macro(sapwick_find_for_part variable package)
    set(${variable}_BUILT OFF)
    if(${variable} STREQUAL "AUTO")
        find_package(${package} ${ARGN} QUIET)
        if(${package}_FOUND)
            set(${variable}_BUILT ON)
        else()
            message(STATUS "${package} not found: ${variable} is left out (set it ON to require it)")
        endif()
    elseif(${variable})
        find_package(${package} ${ARGN} REQUIRED)
        set(${variable}_BUILT ON)
    endif()
endmacro()
