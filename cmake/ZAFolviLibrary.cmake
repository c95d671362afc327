# zafolvi_folder_library(NAME LINKS...): one static library per source folder,
# made of every .cpp below it, so adding a file needs no CMake edit.
function(zafolvi_folder_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# zafolvi_test_suite(FOLDER LINKS...): one GoogleTest executable per test folder;
# its tests carry the folder's name as their ctest label. Suites named
# ...Figlio are a child process's side of a test, run only by that test.
function(zafolvi_test_suite folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} zafolvi_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-*Figlio.*"
    PROPERTIES LABELS ${folder} ENVIRONMENT "ZAFOLVI_TEST_BIN=${CMAKE_BINARY_DIR}")
endfunction()

# zafolvi_qt_library(NAME LINKS...): a folder library whose QObjects need moc.
function(zafolvi_qt_library name)
  zafolvi_folder_library(${name} ${ARGN})
  get_target_property(kind ${name} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# zafolvi_qt_test_suite(FOLDER LINKS...): a GoogleTest executable for widget
# tests; its main (tests/tools/qt/) makes a QApplication on the offscreen
# platform at scale 1 with the pinned font. ZAFOLVI_AGGIORNA_GOLDEN=1 on a run
# rewrites the suite's goldens (scripts/goldens).
function(zafolvi_qt_test_suite folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  # The screen-test helpers (image comparison, goldens) and the main.
  file(GLOB qt_tools CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/qt/*.cpp)
  add_executable(${target} ${sources} ${qt_tools})
  target_link_libraries(${target} PRIVATE ${ARGN} zafolvi_testsupport Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  # Goldens live beside the suite's sources, under goldens/.
  target_compile_definitions(${target} PRIVATE
    ZAFOLVI_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/goldens")
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder} ENVIRONMENT
    "ZAFOLVI_TEST_BIN=${CMAKE_BINARY_DIR};QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1")
endfunction()
