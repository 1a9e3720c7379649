# cmake -DROOT=<source folder> [-DSUMMARY=ON] -P IncludeArrows.cmake
#
# Fails when a source file includes from a folder above its own in the arrows of design.md, or
# includes Qt outside ui/, the ui/ subfolders and the benchmarks above them. Each folder has a level; a file may include from its
# own level and below. Inside core the parts are levels of their own (popup, io < plan < settings < documents
# < simulation). A tests/ folder counts as the folder it tests and may also include testsupport/. A
# folder that is not listed fails the check until it is given its place here.
#
# With SUMMARY the violations are printed on one line, "violations: <file> -> <folder>, ...", and
# the script succeeds; the check's own test runs it so on a small tree of bad includes.

cmake_minimum_required(VERSION 3.25)

set(levels
    toolkit 0 os 0
    trimix 1 communication 1
    core/popup 2 core/io 2 core/plan 3 core/settings 4 core/documents 5 core/simulation 6 core 6
    divecomputer 7
    facades 8 gasblending 8 device 8 import 8 testsupport 8
    root 9
    ui 10 ui/widgets 10 ui/report 10 ui/depthplan 10 ui/profile 10 ui/chart 10 ui/gases 10 ui/panels 10
    ui/series 10 ui/configuration 10 ui/backup 10 gasblending/ui 10 device/ui 10 import/ui 10 testsupport/ui 10
    app 11
    bench 12 fuzz 12 fuzz/ui 12)
# The benchmarks sit above ui and measure it too (built only with the user interface).
set(qt_folders ui ui/widgets ui/report ui/depthplan ui/profile ui/chart ui/gases ui/panels ui/series
    ui/configuration ui/backup gasblending/ui device/ui import/ui testsupport/ui app bench fuzz/ui)
# Folders of the tree that hold no sources of the program.
set(ignored build cmake tools .git .ci)

# The listed folder that a path (relative to the root, without its file name) belongs to, or "".
function(owner_folder path out)
    string(REGEX REPLACE "(^|/)tests(/.*)?$" "" path "${path}")
    set(found "")
    set(candidate "${path}")
    while(NOT candidate STREQUAL "" AND found STREQUAL "")
        list(FIND levels "${candidate}" index)
        math(EXPR is_name "${index} % 2")
        if(index GREATER_EQUAL 0 AND is_name EQUAL 0)
            set(found "${candidate}")
        else()
            get_filename_component(candidate "${candidate}" DIRECTORY)
        endif()
    endwhile()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(level_of folder out)
    list(FIND levels "${folder}" index)
    math(EXPR index "${index} + 1")
    list(GET levels ${index} level)
    set(${out} ${level} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(violations "")
foreach(source ${sources})
    string(REGEX MATCH "^[^/]*" top "${source}")
    if(top IN_LIST ignored OR top MATCHES "^build" OR NOT source MATCHES "/")
        continue()
    endif()
    get_filename_component(source_dir "${source}" DIRECTORY)
    owner_folder("${source_dir}" folder)
    if(folder STREQUAL "")
        list(APPEND violations "${source} -> (a folder with no place in the arrows)")
        continue()
    endif()
    level_of("${folder}" level)
    set(is_test FALSE)
    if(source MATCHES "(^|/)tests/")
        set(is_test TRUE)
    endif()
    set(qt_allowed FALSE)
    if(folder IN_LIST qt_folders)
        set(qt_allowed TRUE)
    endif()

    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
        if(included MATCHES "^Qt[A-Za-z]*/" OR included MATCHES "^Q[A-Z][A-Za-z]*$")
            if(NOT qt_allowed)
                list(APPEND violations "${source} -> Qt")
            endif()
            continue()
        endif()
        get_filename_component(included_dir "${included}" DIRECTORY)
        string(REGEX MATCH "^[^/]*" included_top "${included}")
        list(FIND levels "${included_top}" known)
        if(included_dir STREQUAL "" OR known LESS 0)
            # Beside the file, or not one of ours.
            continue()
        endif()
        owner_folder("${included_dir}" target)
        if(target STREQUAL "testsupport" AND is_test)
            continue()
        endif()
        level_of("${target}" target_level)
        if(target_level GREATER level)
            list(APPEND violations "${source} -> ${target}")
        endif()
    endforeach()
endforeach()

list(SORT violations)
if(SUMMARY)
    list(JOIN violations ", " joined)
    message(STATUS "violations: ${joined}")
elseif(violations)
    list(JOIN violations "\n  " joined)
    message(FATAL_ERROR "Includes against the arrows of design.md:\n  ${joined}")
else()
    list(LENGTH sources count)
    message(STATUS "Includes follow the arrows (${count} files)")
endif()
