# The compiler settings and include roots of every target of ours.
#
# octaro_target(<target> [QT] [HEADERS <PUBLIC|PRIVATE|INTERFACE> [<folder>]])
#   QT       moc and uic run on the target's sources.
#   HEADERS  the folder (by default the one being configured) becomes
#            includable as "<name of folder>/..." for the target and, when
#            PUBLIC or INTERFACE, for what links it. Each folder has a root of
#            its own that holds only it, so a layer sees the headers of the
#            layers it links and no others.

set(OCTARO_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion -Wfloat-conversion
    -Wshadow)
if(OCTARO_WERROR)
  list(APPEND OCTARO_WARNINGS -Werror)
endif()

function(octaro_target target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "QT" "" "HEADERS")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE ${OCTARO_WARNINGS})
  endif()
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON)
  endif()
  if(ARG_HEADERS)
    list(POP_FRONT ARG_HEADERS visibility folder)
    if(NOT folder)
      set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    get_filename_component(name ${folder} NAME)
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    if(NOT EXISTS ${root}/${name})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
    endif()
    target_include_directories(${target} ${visibility} ${root})
  endif()
endfunction()
