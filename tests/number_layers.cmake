# Checks that the number layer of src/ui reads one way, bottom to top:
#   1  reading (number_reading: how a text is read for a box, no widget),
#      the history of edits (edit_history), the window's scale, clicks
#   2  the parts of a box: what a typed key meets (typed_key_judge), how
#      its changes become states of its history (box_history_keeper)
#   3  the box (number_box: its text, caret and history; it is handed the
#      functions that judge what comes in)
#   4  the row of boxes that hold one value (number_row)
#   5  the role table (number_roles)
#   6  the gate that wires reading, box, row and roles for the tabs
#   7  boxes.h, the list model;  8  the controls
# A file of the layer includes only files of a lower level (and its own
# header); below boxes.h, no other file of src/ui either: everything else
# there stands above it. The reading and the history include no widget header and name no
# widget.
#   cmake -DSRC=<repo>/src -P number_layers.cmake
# INJECT, a list of "file|line", adds a line to a file as read, so that a
# test can show the check failing on a wrong include.
cmake_minimum_required(VERSION 3.25)

set(level_number_reading 1)
set(level_edit_history 1)
set(level_window_scale 1)
set(level_clicks 1)
set(level_typed_key_judge 2)
set(level_box_history_keeper 2)
set(level_number_box 3)
set(level_number_row 4)
set(level_number_roles 5)
set(level_number_gate 6)
set(level_boxes 7)
set(level_item_list_model 7)
set(level_controls 8)
set(widget_free number_reading edit_history)
# What the widget-free files may include of Qt: strings and their tools.
set(plain_qt QString QStringList QStringView QChar QRegularExpression QScopedValueRollback QtGlobal)

get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB files RELATIVE ${SRC}/ui ${SRC}/ui/*.h ${SRC}/ui/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no sources under ${SRC}/ui")
endif()
set(faults "")
set(checked 0)
foreach(file IN LISTS files)
  string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${file}")
  if(NOT DEFINED level_${stem})
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  set(level ${level_${stem}})
  file(STRINGS ${SRC}/ui/${file} lines)
  foreach(injected IN LISTS INJECT)
    string(REPLACE "|" ";" pair "${injected}")
    list(GET pair 0 into)
    list(GET pair 1 line)
    if(into STREQUAL file)
      list(APPEND lines "${line}")
    endif()
  endforeach()
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"ui/([a-z_]+)\\.h\"")
      set(to ${CMAKE_MATCH_1})
      if(to STREQUAL stem)
        continue()
      endif()
      if(NOT DEFINED level_${to} AND level LESS 7)
        string(APPEND faults "\n  ${file} (level ${level}): ${line}, which stands above the layer")
      elseif(DEFINED level_${to} AND NOT level_${to} LESS level)
        string(APPEND faults "\n  ${file} (level ${level}): ${line}, of level ${level_${to}}")
      endif()
    endif()
    if(stem IN_LIST widget_free)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]*)>")
        if(NOT CMAKE_MATCH_1 IN_LIST plain_qt)
          string(APPEND faults "\n  ${file} knows no widget, yet: ${line}")
        endif()
      elseif(line MATCHES "(QWidget|QLineEdit|TextBox)")
        string(APPEND faults "\n  ${file} knows no widget, yet names ${CMAKE_MATCH_1}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

if(checked LESS 16)
  message(FATAL_ERROR "only ${checked} files of the number layer found under ${SRC}/ui")
endif()
if(faults)
  message(FATAL_ERROR "The number layer reads both ways:${faults}")
endif()
message(STATUS "${checked} files of the number layer, every include points down")
