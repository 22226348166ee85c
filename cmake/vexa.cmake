# vexa_library(name LINKS ...): a library from every .cpp in the calling folder
# (subfolders included, except those with a CMakeLists.txt of their own) so that
# adding a file needs no edit here. SOURCES names the files instead (relative to the
# folder); EXCLUDE leaves files out (those of a sibling library of the same folder).
function(vexa_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES;EXCLUDE" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM srcs ${excluded})
    endforeach()
  endif()
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(sub ${list_file} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# vexa_tests(name LINKS ... [GUI] [LABELS ...]): one test program from every .cpp in the
# calling tests folder; GUI tests run on the offscreen platform and carry the label `gui`.
# Labels: `gui` shows widgets, `threads` starts threads (the TSan stage runs both), `qtfree`
# links no Qt (the ASan stage of .ci/run builds and runs these).
function(vexa_tests name)
  cmake_parse_arguments(ARG "GUI" "" "LINKS;LABELS" ${ARGN})
  set(labels ${ARG_LABELS})
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(ARG_GUI)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/gui_main.cpp)
    set(test_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/common/build_tmpdir.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest ${test_main})
  target_compile_definitions(${name} PRIVATE
    VEXA_TEST_TMP="${PROJECT_BINARY_DIR}/test_tmp"
    VEXA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VEXA_PICTURE_DIR="${PROJECT_BINARY_DIR}/test_pictures/${name}")
  if(ARG_GUI)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS "${labels}")
  elseif(labels)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
