# fathomix_library(<name> [SUBFOLDERS <folders>...] [EXCLUDE <files>...] [DEPS <targets>...])
# One library per folder: the .cpp files of the folder and of its listed subfolders, but the excluded
# ones, make a static library (an interface library when there are only headers). Headers are included
# as "<folder>/<Header>.h" or "<folder>/<subfolder>/<Header>.h". The DEPS follow the arrows of
# docs/design.md; the IncludeArrows test checks them.
function(fathomix_library name)
    cmake_parse_arguments(ARG "" "" "SUBFOLDERS;EXCLUDE;DEPS" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub ${ARG_SUBFOLDERS})
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# fathomix_tests(<library> [QT] [DEPS <targets>...] [ENVIRONMENT <VAR=value>...])
# The folder's tests/*.cpp make one GoogleTest executable, <library>_tests, registered with CTest; every
# test runs with the given environment. QT: the tests drive widgets, with the Qt test support (its main
# makes the application object) on the offscreen platform.
function(fathomix_tests library)
    if(NOT FATHOMIX_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "QT" "" "DEPS;ENVIRONMENT" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target ${library}_tests)
    add_executable(${target} ${sources})
    if(ARG_QT)
        list(APPEND ARG_DEPS testsupport_ui)
        list(APPEND ARG_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                                            Threads::Threads)
    # Pictures of the windows go into one folder of the build tree, whichever test takes them.
    target_compile_definitions(${target} PRIVATE
        FATHOMIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        FATHOMIX_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
    set(properties)
    if(ARG_ENVIRONMENT)
        set(properties PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${properties})
endfunction()
