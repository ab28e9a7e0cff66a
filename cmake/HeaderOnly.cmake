# octaro_header_only(<target> <folder> <probe> <package>): an interface
# target for a header-only library that Debian installs on the build machine
# as /usr/include/<folder>. It goes through a root of its own that holds only
# that folder, so that a cross build sees none of the build machine's other
# headers (its C library above all). <package> is named when it is missing.
function(octaro_header_only target folder probe package)
  find_path(${target}_INCLUDE ${folder}/${probe} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${target}_INCLUDE)
    message(FATAL_ERROR "${folder}/${probe} not found in /usr/include (Debian: ${package})")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${${target}_INCLUDE}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${root})
  set(${target}_INCLUDE ${${target}_INCLUDE} PARENT_SCOPE)
endfunction()
