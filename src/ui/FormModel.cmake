# The form model has no Qt dependency, so its tests run wherever the core builds.
if(NOT TARGET hwform)
  add_library(hwform STATIC ${CMAKE_CURRENT_LIST_DIR}/Control.cpp ${CMAKE_CURRENT_LIST_DIR}/FormModel.cpp
              ${CMAKE_CURRENT_LIST_DIR}/WindowLayout.cpp)
  target_link_libraries(hwform PUBLIC hwcore)
endif()
