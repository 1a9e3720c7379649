# cmake -DROOT=<source folder> [-DARROWS=<file>] [-DSUMMARY=ON] -P IncludeArrows.cmake
#
# Checks the arrows between the folders that docs/design.md draws. Each folder is listed below with the
# folders it may include directly; a file may include from its own folder and from every folder its
# arrows reach. The check fails
# - when the arrows themselves have a cycle,
# - on an include that follows no arrow (two sibling folders have no arrow between them),
# - on a library's link dependency (DEPS of fathomix_library, PUBLIC or INTERFACE of
#   target_link_libraries) that follows no arrow,
# - on Qt included outside the Qt folders,
# - on a source in a folder that has no place in the arrows.
# A tests/ folder counts as the folder it tests and may also include the test support (testsupport and
# testsupport/ui). A library's target is named after its folder, with "_" for "/".
#
# ARROWS names a file that sets `arrows` and `qt_folders` in place of the lists below (the check's own
# tests use it). With SUMMARY the findings are printed on one line, "violations: <file> -> <folder>, ...",
# and the script succeeds.

cmake_minimum_required(VERSION 3.25)

# "<folder>: <the folders it may include directly>", bottom to top.
set(arrows
    "toolkit:"
    "os: toolkit"
    "trimix:"
    "communication: os"
    # The parts of the core, each above the ones it names; core/ itself stands for all of them.
    "core/popup: toolkit"
    "core/io: os"
    "core/plan: core/io trimix"
    "core/settings: core/plan"
    "core/documents: core/settings"
    "core/simulation: core/settings"
    "core: core/popup core/documents core/simulation"
    "divecomputer: communication"
    "facades: core"
    "gasblending: core"
    "device: core divecomputer"
    "import: core"
    "testsupport: core communication"
    "testsupport/logbook: testsupport import"
    # The composition root, Qt-free, which the window's application-manager module builds.
    "root: facades gasblending device import"
    # The window: widgets, the shared layer, the report layer, then the features and the shell.
    "ui/widgets: toolkit"
    "ui: root ui/widgets"
    "ui/report: ui"
    "ui/depthplan: ui"
    "ui/profile: ui/report"
    "ui/chart: ui"
    "ui/gases: ui"
    "ui/panels: ui"
    "ui/series: ui"
    "ui/configuration: ui"
    "ui/backup: ui"
    "gasblending/ui: ui/report"
    "device/ui: ui"
    "import/ui: ui"
    "testsupport/ui: testsupport ui"
    "app: ui/depthplan ui/profile ui/chart ui/gases ui/panels ui/series ui/configuration ui/backup
          gasblending/ui device/ui import/ui"
    # The benchmarks measure the window's features too; the fuzz targets read what the program reads.
    "bench: testsupport ui/chart ui/depthplan"
    "fuzz: testsupport device import"
    "fuzz/ui: fuzz ui")
set(qt_folders ui ui/widgets ui/report ui/depthplan ui/profile ui/chart ui/gases ui/panels ui/series
    ui/configuration ui/backup gasblending/ui device/ui import/ui testsupport/ui app bench fuzz/ui)
set(test_support testsupport testsupport/logbook testsupport/ui)
# Folders of the tree that hold no sources of the program.
set(ignored build cmake tools docs .git .ci)

if(ARROWS)
    include("${ARROWS}")
endif()

# folders: every listed folder; direct_<folder>: its arrows.
set(folders "")
foreach(entry ${arrows})
    string(REGEX MATCH "^[^:]*" folder "${entry}")
    string(REGEX REPLACE "^[^:]*:" "" targets "${entry}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" targets "${targets}")
    list(FILTER targets EXCLUDE REGEX "^$")
    list(APPEND folders "${folder}")
    set("direct_${folder}" ${targets})
endforeach()
set(findings "")
foreach(folder ${folders})
    foreach(target ${direct_${folder}})
        if(NOT target IN_LIST folders)
            list(APPEND findings "${folder} -> ${target} (an arrow to a folder that is not listed)")
        endif()
    endforeach()
endforeach()

# reach_<folder>: every folder its arrows lead to. A folder that reaches itself lies on a cycle.
set(cycle "")
foreach(folder ${folders})
    set(reached "")
    set(open ${direct_${folder}})
    while(open)
        list(POP_FRONT open next)
        if(NOT next IN_LIST reached)
            list(APPEND reached "${next}")
            list(APPEND open ${direct_${next}})
        endif()
    endwhile()
    set("reach_${folder}" ${reached})
    if(folder IN_LIST reached)
        list(APPEND cycle "${folder}")
    endif()
endforeach()
if(cycle)
    list(JOIN cycle ", " joined)
    if(SUMMARY)
        message(STATUS "cycle: ${joined}")
        return()
    endif()
    message(FATAL_ERROR "The arrows of the include check have a cycle through ${joined}; see docs/design.md")
endif()

# The listed folder that a path (relative to the root, without its file name) belongs to, or "".
function(owner_folder path out)
    string(REGEX REPLACE "(^|/)tests(/.*)?$" "" path "${path}")
    set(found "")
    set(candidate "${path}")
    while(NOT candidate STREQUAL "" AND found STREQUAL "")
        if(candidate IN_LIST folders)
            set(found "${candidate}")
        else()
            get_filename_component(candidate "${candidate}" DIRECTORY)
        endif()
    endwhile()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Whether a file of that folder may use the other folder.
function(follows_arrows from to is_test out)
    set(allowed FALSE)
    if(to STREQUAL from OR to IN_LIST reach_${from})
        set(allowed TRUE)
    elseif(is_test AND to IN_LIST test_support)
        set(allowed TRUE)
    endif()
    set(${out} ${allowed} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp" "${ROOT}/*CMakeLists.txt")
set(tops "")
foreach(folder ${folders})
    string(REGEX MATCH "^[^/]*" top "${folder}")
    list(APPEND tops "${top}")
endforeach()
foreach(source ${sources})
    string(REGEX MATCH "^[^/]*" top "${source}")
    if(top IN_LIST ignored OR top MATCHES "^build" OR NOT source MATCHES "/")
        continue()
    endif()
    get_filename_component(source_dir "${source}" DIRECTORY)
    owner_folder("${source_dir}" folder)
    if(folder STREQUAL "")
        list(APPEND findings "${source} -> (a folder with no place in the arrows)")
        continue()
    endif()
    set(is_test FALSE)
    if(source MATCHES "(^|/)tests/")
        set(is_test TRUE)
    endif()

    if(source MATCHES "CMakeLists\\.txt$")
        # The library's own link dependencies; a test program's are the tests' business.
        if(is_test)
            continue()
        endif()
        file(READ "${ROOT}/${source}" text)
        string(REPLACE "/" "_" library "${folder}")
        string(REGEX MATCHALL "fathomix_library\\([^)]*\\)" calls "${text}")
        string(REGEX MATCHALL "target_link_libraries\\(${library}[ \t\r\n]+(PUBLIC|INTERFACE)[^)]*\\)" links
                              "${text}")
        set(dependencies "")
        foreach(call ${calls} ${links})
            string(REGEX REPLACE "[()]" " " call "${call}")
            string(REGEX REPLACE "[ \t\r\n]+" ";" words "${call}")
            set(taking FALSE)
            foreach(word ${words})
                if(word MATCHES "^(DEPS|PUBLIC|INTERFACE)$")
                    set(taking TRUE)
                elseif(word MATCHES "^(SUBFOLDERS|EXCLUDE)$")
                    set(taking FALSE)
                elseif(taking)
                    list(APPEND dependencies "${word}")
                endif()
            endforeach()
        endforeach()
        foreach(dependency ${dependencies})
            string(REPLACE "_" "/" target "${dependency}")
            if(NOT target IN_LIST folders)
                # Not one of ours (Qt, Boost, packages).
                continue()
            endif()
            follows_arrows("${folder}" "${target}" FALSE allowed)
            if(NOT allowed)
                list(APPEND findings "${source} -> ${target}")
            endif()
        endforeach()
        continue()
    endif()

    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
        if(included MATCHES "^Qt[A-Za-z]*/" OR included MATCHES "^Q[A-Z][A-Za-z]*$")
            if(NOT folder IN_LIST qt_folders)
                list(APPEND findings "${source} -> Qt")
            endif()
            continue()
        endif()
        get_filename_component(included_dir "${included}" DIRECTORY)
        string(REGEX MATCH "^[^/]*" included_top "${included}")
        if(included_dir STREQUAL "" OR NOT included_top IN_LIST tops)
            # Beside the file, or not one of ours.
            continue()
        endif()
        owner_folder("${included_dir}" target)
        follows_arrows("${folder}" "${target}" ${is_test} allowed)
        if(NOT allowed)
            list(APPEND findings "${source} -> ${target}")
        endif()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES findings)
list(SORT findings)
if(SUMMARY)
    list(JOIN findings ", " joined)
    message(STATUS "violations: ${joined}")
elseif(findings)
    list(JOIN findings "\n  " joined)
    message(FATAL_ERROR "Includes or link dependencies against the arrows of docs/design.md:\n  ${joined}")
else()
    list(LENGTH sources count)
    message(STATUS "Includes and link dependencies follow the arrows (${count} files)")
endif()
