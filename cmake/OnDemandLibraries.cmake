# Libraries that only some documents need are loaded when first called, so that
# a program linking the library starts with Qt alone.
#
#   tavimo_link_on_demand(<target> GROUP <imported target> <library file>... ...)
#
# Each group is one library as dlopen loads it (its first file's soname) with
# the further files whose functions are reached through it. The target is
# compiled with each group's headers and definitions; with TAVIMO_LOAD_ON_DEMAND
# it calls the groups' functions through stubs (cmake/ondemand-stubs.sh) instead
# of linking them, otherwise it links them as usual. Either way the soname of a
# group's first file is defined for the sources as TAVIMO_<NAME>_LIBRARY, from
# the target's name without its namespace (PkgConfig::Poppler: POPPLER).

# dlopen and the x86-64 stubs: Linux on x86-64 only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(_tavimo_on_demand_default ON)
else()
    set(_tavimo_on_demand_default OFF)
endif()
option(TAVIMO_LOAD_ON_DEMAND "Load the libraries of single formats when first called" ${_tavimo_on_demand_default})
# The undefined-behaviour checks of virtual calls read the type information of
# poppler's classes from the start: sanitizer builds link every library.
if(TAVIMO_SANITIZE OR TAVIMO_BUILD_FUZZERS)
    set(TAVIMO_LOAD_ON_DEMAND OFF)
endif()

function(_tavimo_soname file out)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE _dump ERROR_QUIET)
    if(_dump MATCHES "SONAME +([^\n ]+)")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        get_filename_component(_name ${file} NAME)
        set(${out} ${_name} PARENT_SCOPE)
    endif()
endfunction()

function(tavimo_link_on_demand target)
    set(_stub_args)
    set(_group_target "")
    foreach(_arg IN LISTS ARGN)
        if(_arg STREQUAL "GROUP")
            set(_group_target "")
            continue()
        endif()
        if(NOT _group_target)
            set(_group_target ${_arg})
            set(_group_files 0)
            target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${_arg},INTERFACE_INCLUDE_DIRECTORIES>)
            target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${_arg},INTERFACE_COMPILE_DEFINITIONS>)
            target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${_arg},INTERFACE_COMPILE_OPTIONS>)
            if(NOT TAVIMO_LOAD_ON_DEMAND)
                target_link_libraries(${target} PRIVATE ${_arg})
            endif()
            continue()
        endif()
        if(_group_files EQUAL 0)
            _tavimo_soname(${_arg} _soname)
            string(REGEX REPLACE ".*::" "" _name ${_group_target})
            string(TOUPPER ${_name} _name)
            target_compile_definitions(${target} PRIVATE TAVIMO_${_name}_LIBRARY="${_soname}")
            list(APPEND _stub_args -- ${_soname})
        endif()
        math(EXPR _group_files "${_group_files} + 1")
        list(APPEND _stub_args ${_arg})
    endforeach()

    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
    if(NOT TAVIMO_LOAD_ON_DEMAND)
        return()
    endif()
    target_compile_definitions(${target} PRIVATE TAVIMO_LOAD_ON_DEMAND)
    # A group that is also in the target's interface is linked, but as every
    # function the target calls in it is a stub, no NEEDED entry is kept for it.
    target_link_options(${target} PRIVATE "-Wl,--as-needed")
    # The stubs are made from the target's own objects just before it is linked,
    # so they always cover exactly the functions it calls.
    set(_stubs ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}-ondemand-stubs.o)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/ondemand-stubs.sh ${CMAKE_NM} ${CMAKE_CXX_COMPILER} ${_stubs}
            ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir ${_stub_args}
        VERBATIM)
    target_link_options(${target} PRIVATE ${_stubs})
endfunction()
