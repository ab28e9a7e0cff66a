# The compiler settings and include roots of every target of ours.
#
# octaro_target(<target> [QT] [HEADERS <PUBLIC|PRIVATE|INTERFACE> [<folder>]])
#   QT       moc and uic run on the target's sources.
#   HEADERS  the folder (by default the one being configured) becomes
#            includable as "<name of folder>/..." for the target and, when
#            PUBLIC or INTERFACE, for what links it. Each folder has a root of
#            its own that holds only it, so a layer sees the headers of the
#            layers it links and no others.
#
# A target that uses Qt Widgets (links them, or a target of ours that does)
# compiles Qt's most used headers once: most of the time of each of our small
# translation units went on parsing them. One precompiled header serves the
# libraries and one the programs, whose code GCC compiles as position
# independent in another way and cannot share one with them.

set(OCTARO_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion -Wfloat-conversion
    -Wshadow)
if(OCTARO_WERROR)
  list(APPEND OCTARO_WARNINGS -Werror)
endif()

set(OCTARO_QT_HEADERS
    <QAction> <QApplication> <QCheckBox> <QClipboard> <QDialog> <QDir> <QFile> <QLabel> <QLineEdit>
    <QListWidget> <QMenu> <QMenuBar> <QMessageBox> <QPainter> <QPointer> <QPushButton> <QRadioButton>
    <QScreen> <QString> <QTableWidget> <QTimer> <QWidget>)

# Whether <target> or what it links uses Qt Widgets.
function(octaro_uses_qt target result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries ${target} ${property})
    foreach(library IN LISTS libraries)
      if(library STREQUAL "Qt6::Widgets")
        set(${result} TRUE PARENT_SCOPE)
        return()
      elseif(TARGET ${library})
        get_target_property(imported ${library} IMPORTED)
        if(NOT imported)
          octaro_uses_qt(${library} uses)
          if(uses)
            set(${result} TRUE PARENT_SCOPE)
            return()
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# The headers are compiled in a target of their own that has nothing but
# Qt's settings, so that each of ours can use them whatever it adds (another
# library's options can make GCC refuse a precompiled header).
function(octaro_qt_headers target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(holder octaro_qt_headers_for_programs)
  else()
    set(holder octaro_qt_headers_for_libraries)
  endif()
  if(NOT TARGET ${holder})
    set(source ${CMAKE_BINARY_DIR}/qt_headers/${holder}.cpp)
    if(type STREQUAL "EXECUTABLE")
      file(WRITE ${source} "int main() { return 0; }\n")
      add_executable(${holder} EXCLUDE_FROM_ALL ${source})
    else()
      file(WRITE ${source} "")
      add_library(${holder} STATIC EXCLUDE_FROM_ALL ${source})
    endif()
    target_link_libraries(${holder} PRIVATE Qt6::Widgets)
    # -Wpedantic changes what the compiler predefines.
    target_compile_options(${holder} PRIVATE ${OCTARO_WARNINGS})
    target_precompile_headers(${holder} PRIVATE ${OCTARO_QT_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

function(octaro_target target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "QT" "" "HEADERS")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE ${OCTARO_WARNINGS})
    octaro_uses_qt(${target} uses_qt)
    if(uses_qt)
      octaro_qt_headers(${target})
    endif()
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
