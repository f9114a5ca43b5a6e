# One place for the warning flags, applied to every target of the project.
function(sapwick_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 reports std::string appends as overlapping copies at -O2 and above
        # (a known false positive of its -Wrestrict, fixed in GCC 13).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SAPWICK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
