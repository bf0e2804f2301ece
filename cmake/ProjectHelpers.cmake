# Shared compile settings and helpers for every target of the project.

add_library(project_options INTERFACE)
target_compile_definitions(project_options INTERFACE
  UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX STRICT)
target_compile_options(project_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unknown-pragmas>)
target_link_options(project_options INTERFACE -static -static-libgcc -static-libstdc++)

# project_library(<name> <STATIC|SHARED> sources...)
# The folder holding the sources is the public include directory.
function(project_library name kind)
  add_library(${name} ${kind} ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC project_options)
endfunction()

# project_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable, registered with CTest as one entry and run under Wine.
function(project_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  # Test executables run with the common controls of version 6, as the program does.
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/resources/manifest/CommonControls6.rc)
  target_link_libraries(${name} PRIVATE project_options test_support ${T_LIBS} gtest)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
