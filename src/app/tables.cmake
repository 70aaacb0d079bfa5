# The reference tables of acids, bases, salts and elements: their file
# readers and built-in lines (plain C++), and the Periodic Table tab.
target_sources(ionvestra_app_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reference_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/builtin_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/builtin_acids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_bases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_salts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_elements.cpp)
target_sources(ionvestra_app_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/periodic_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/periodic_layout.h)

# The Qt side: the lists' filling and the Periodic Table tab.
target_sources(ionvestra_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reference_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_lists.h
  ${CMAKE_CURRENT_LIST_DIR}/periodic_table_tab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/periodic_table_tab.h
  ${CMAKE_CURRENT_LIST_DIR}/periodic_table_text.cpp)
