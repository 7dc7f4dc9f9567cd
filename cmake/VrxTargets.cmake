# Helpers that turn one folder into one target, so a new source or test file needs no CMake edit.

# vrx_folder_sources(OUT DIR): the .cpp files of DIR and its subfolders (a subsystem keeps a
# folder per family), leaving out any subfolder that is a target of its own (has a CMakeLists.txt).
function(vrx_folder_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE own_targets CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(lists ${own_targets})
    get_filename_component(subdir ${lists} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vrx_core_library(NAME DEPENDS...): a Qt-free static library of src/NAME/**/*.cpp.
# The core never sees Qt's include paths, so a Qt include there does not compile.
function(vrx_core_library name)
  vrx_folder_sources(sources ${PROJECT_SOURCE_DIR}/src/${name})
  set(target vrx_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# vrx_core_tests(NAME): one GoogleTest program of tests/NAME/**/*.cpp against vrxcore, labelled "core".
function(vrx_core_tests name)
  vrx_folder_sources(sources ${PROJECT_SOURCE_DIR}/tests/${name})
  if(NOT sources)
    return()
  endif()
  set(target ${name}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE vrxcore vrx_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE VRX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()
