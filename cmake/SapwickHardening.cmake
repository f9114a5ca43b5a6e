# The optimized programs are hardened as Debian builds its own: the C library's checked string
# and memory functions (_FORTIFY_SOURCE, which needs an optimized build) and every symbol bound
# at start-up (-z now), so that the dynamic linker's tables are read-only while the program
# runs. The sanitizer and fuzzing builds keep to their own checks, which fortified calls hide.
if(NOT SAPWICK_SANITIZE AND NOT SAPWICK_FUZZ)
    set(optimized_config "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    # A level a packager gives in the flags (dpkg-buildflags' -D_FORTIFY_SOURCE=2, or =3) holds.
    set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}"
                    "${CMAKE_CXX_FLAGS_MINSIZEREL}")
    if(NOT "${given_flags}" MATCHES "_FORTIFY_SOURCE")
        add_compile_definitions($<${optimized_config}:_FORTIFY_SOURCE=2>)
    endif()
    add_link_options($<${optimized_config}:LINKER:-z,now>)
endif()
