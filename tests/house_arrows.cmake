# Checks that the includes of src/ point down the house only (see
# src/CMakeLists.txt): the frame over the tabs, the tabs over the toolkit
# and the tables, and common at the bottom. A tab may include another tab,
# but never both ways round. The include roots already make most wrong-way
# includes fail to compile; this also catches one made to compile by a
# link that runs upwards.
#   cmake -DSRC=<repo>/src -P house_arrows.cmake
cmake_minimum_required(VERSION 3.25)

set(level_common 0)
set(level_tables 1)
set(level_ui 2)
set(level_app 4)  # every other folder is a tab, level 3

function(level_of folder out)
  if(DEFINED level_${folder})
    set(${out} ${level_${folder}} PARENT_SCOPE)
  else()
    set(${out} 3 PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SRC}")
endif()
set(faults "")
set(edges "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[a-z_]+/" from "${rel}")
  if(from STREQUAL "")
    string(APPEND faults "\n  ${rel}: a source outside every folder")
    continue()
  endif()
  string(REGEX REPLACE "/$" "" from "${from}")
  level_of(${from} fromLevel)
  file(STRINGS ${SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
    set(to ${CMAKE_MATCH_1})
    if(to STREQUAL from)
      continue()
    endif()
    level_of(${to} toLevel)
    if(toLevel GREATER fromLevel OR (toLevel EQUAL fromLevel AND NOT fromLevel EQUAL 3))
      string(APPEND faults "\n  ${rel}: ${line}")
    elseif(fromLevel EQUAL 3)
      list(APPEND edges "${from}>${to}")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES edges)
foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 a)
  list(GET pair 1 b)
  if("${b}>${a}" IN_LIST edges AND a STRLESS b)
    string(APPEND faults "\n  the tabs ${a} and ${b} include each other")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point up the house:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources, every include points down")
