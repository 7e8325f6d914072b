# Fails when a source under src/ includes a header from a room above its own.
#
#   cmake -DSOURCE_DIR=<repository>/src -P CheckLayers.cmake
#
# The rooms, lowest first. A file may include from its own room and from any room listed before it;
# CONTRIBUTING.md draws the same order. Every folder of the application is on the include path, so the
# compiler alone would let an include run the wrong way.
set(QV_ROOMS
    core
    platform
    app/services
    app/interventions
    app/viewmodels
    app/theme
    app/converters
    app/behaviours
    app/controls
    app/windows
    app/hosting
    main)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<repository>/src")
endif()

# The room of a path relative to SOURCE_DIR, or "" when it lies in none.
function(qv_room_of relative out)
    set(found "")
    if(relative STREQUAL "main.cpp")
        set(found main)
    else()
        foreach(room IN LISTS QV_ROOMS)
            string(LENGTH "${room}/" length)
            string(SUBSTRING "${relative}" 0 ${length} head)
            if(head STREQUAL "${room}/")
                set(found ${room})
            endif()
        endforeach()
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)

# Every header by its file name, for the includes that name a header without its folder.
foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
        get_filename_component(name ${source} NAME)
        string(MAKE_C_IDENTIFIER "${name}" key)
        list(APPEND headers_${key} ${source})
    endif()
endforeach()

# Where an include with a folder is looked for, as the build's include paths have it.
set(search_roots "" core/ app/ platform/linux/ platform/windows/ platform/)

set(violations "")
foreach(source IN LISTS sources)
    qv_room_of("${source}" room)
    if(room STREQUAL "")
        continue()
    endif()
    list(FIND QV_ROOMS ${room} rank)
    get_filename_component(folder ${source} DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
        # The include's candidates: beside the file first, then on the include paths.
        set(candidates "")
        if(EXISTS ${SOURCE_DIR}/${folder}/${included})
            file(RELATIVE_PATH beside ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/${included})
            list(APPEND candidates ${beside})
        elseif(included MATCHES "/")
            foreach(root IN LISTS search_roots)
                if(EXISTS ${SOURCE_DIR}/${root}${included})
                    list(APPEND candidates ${root}${included})
                endif()
            endforeach()
        else()
            string(MAKE_C_IDENTIFIER "${included}" key)
            set(candidates ${headers_${key}})
        endif()
        if(NOT candidates)
            continue() # a generated or third-party header
        endif()
        # Allowed when any candidate lies at or below the file's room (a header name may be shared).
        set(lowest 1000)
        foreach(candidate IN LISTS candidates)
            qv_room_of("${candidate}" target)
            if(target STREQUAL "")
                continue()
            endif()
            list(FIND QV_ROOMS ${target} target_rank)
            if(target_rank LESS lowest)
                set(lowest ${target_rank})
                set(lowest_room ${target})
            endif()
        endforeach()
        if(lowest GREATER rank AND NOT lowest EQUAL 1000)
            list(APPEND violations "${source} (${room}) includes \"${included}\" from ${lowest_room}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that run against the layers (a room may use only the rooms before it: "
        "${QV_ROOMS}):\n  ${text}")
endif()
message(STATUS "Layers hold: every include points to its own room or one below it.")
