# Helpers that keep every folder's CMakeLists to a line or two.

# sf_library(<name> [DEPS <libs>...] [FILES <cpp>...] [EXCLUDE <cpp>...]): a
# static library of every .cpp in the calling folder (subfolders listed with
# SUBDIRS are included), or of the FILES alone, less those in EXCLUDE, so one
# folder can hold two libraries; public include root at the top of the tree so
# headers are named by their path.
function(sf_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS;FILES;EXCLUDE" ${ARGN})
  if(ARG_FILES)
    set(sources)
    foreach(f IN LISTS ARG_FILES)
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
  else()
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub IN LISTS ARG_SUBDIRS)
      list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${globs})
  endif()
  foreach(f IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SF_LIBRARIES ${name})
endfunction()

# sf_all: every library of the tree, linked as one group so that the order of
# the static libraries never matters (the engine calls later subsystems through
# interfaces those subsystems implement).
function(sf_make_all)
  get_property(libs GLOBAL PROPERTY SF_LIBRARIES)
  set(static_libs)
  set(header_libs)
  foreach(lib IN LISTS libs)
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND static_libs ${lib})
    else()
      list(APPEND header_libs ${lib})
    endif()
  endforeach()
  add_library(sf_all INTERFACE)
  target_link_libraries(sf_all INTERFACE "$<LINK_GROUP:RESCAN,${static_libs}>" ${header_libs} SDL2::SDL2 Threads::Threads)
  target_include_directories(sf_all INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()

# sf_test(<name> [DEPS <libs>...]): one GoogleTest program of every .cpp in the
# calling folder and its subfolders, registered with CTest.
function(sf_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sf_test_support GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE SF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Mesa's disk shader cache stays off in tests: its writer thread outlives the test's GL objects
  # and upsets the leak checker at exit, and tests leave the user's cache alone.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SF_SOURCE_DIR=${PROJECT_SOURCE_DIR};MESA_SHADER_CACHE_DISABLE=true")
endfunction()

# sf_bench(<name> <source> [DEPS <libs>...]): one Google Benchmark program.
function(sf_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE SF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# sf_subfolders(): adds every direct subfolder that has a CMakeLists.txt, in
# name order, so a new subsystem folder needs no edit of its parent.
macro(sf_subfolders)
  file(GLOB _sf_subs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _sf_subs)
  foreach(_sf_sub IN LISTS _sf_subs)
    if(IS_DIRECTORY ${_sf_sub} AND EXISTS ${_sf_sub}/CMakeLists.txt)
      add_subdirectory(${_sf_sub})
    endif()
  endforeach()
endmacro()
