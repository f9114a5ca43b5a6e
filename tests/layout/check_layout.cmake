# cmake -DCHECK=... -P check_layout.cmake: one check of the program's layout, failing with the
# reasons it finds.
#   include_folders: SHOWN is "target=expected=shown" items joined by ",", the folders "|"-joined.
#   links: LINKS is "target=linked" items joined by ",", the targets linked "|"-joined; none of
#          FORBIDDEN ("|"-joined) may be among them.

cmake_minimum_required(VERSION 3.20)

set(failures "")

# The "="-separated fields of item into the variables named after it; a field left empty at the
# end gives "".
function(item_fields item)
    string(REPLACE "=" ";" fields "${item}")
    list(LENGTH fields count)
    set(index 0)
    foreach(name IN LISTS ARGN)
        set(value "")
        if(index LESS count)
            list(GET fields ${index} value)
        endif()
        set(${name} "${value}" PARENT_SCOPE)
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()

if(CHECK STREQUAL "include_folders")
    string(REPLACE "," ";" items "${SHOWN}")
    foreach(item IN LISTS items)
        item_fields("${item}" target expected shown)
        string(REPLACE "|" ";" shown "${shown}")
        if(NOT shown STREQUAL expected)
            string(APPEND failures "${target} shows ${shown}, not only ${expected}\n")
        endif()
    endforeach()
elseif(CHECK STREQUAL "links")
    string(REPLACE "|" ";" forbidden "${FORBIDDEN}")
    string(REPLACE "," ";" items "${LINKS}")
    foreach(item IN LISTS items)
        item_fields("${item}" target linked)
        string(REPLACE "|" ";" linked "${linked}")
        foreach(name IN LISTS forbidden)
            if(name IN_LIST linked)
                string(APPEND failures "${target} links ${name}\n")
            endif()
        endforeach()
    endforeach()
else()
    message(FATAL_ERROR "no such check: ${CHECK}")
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${CHECK}: as it should be")
