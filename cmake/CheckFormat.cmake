# Fails when a C++ source of the tree differs from what clang-format makes of it (.clang-format at the
# repository's root).
#
#   cmake -DSOURCE_DIR=<repository> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
if(NOT SOURCE_DIR OR NOT CLANG_FORMAT)
    message(FATAL_ERROR "CheckFormat: pass -DSOURCE_DIR=<repository> -DCLANG_FORMAT=<clang-format>")
endif()
set(files "")
foreach(folder src tests bench tools)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result
    ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    # clang-format names every line that would change; the files are what a reader needs.
    string(REGEX MATCHALL "[^\n]+: error:" lines "${report}")
    set(differing "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${line}")
        file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
        list(APPEND differing ${relative})
    endforeach()
    list(REMOVE_DUPLICATES differing)
    list(JOIN differing "\n  " text)
    message(FATAL_ERROR "Files that differ from clang-format (run clang-format -i on them):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "Formatting holds in ${count} files.")
