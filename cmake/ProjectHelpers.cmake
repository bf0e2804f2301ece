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

# project_test(<name> SOURCES ... [LIBS ...] [SERIAL <gtest names>...])
# One GoogleTest executable, registered with CTest and run under Wine. The tests named after
# SERIAL use the display's own pointer or keyboard (SendInput, SetCursorPos): they become a
# second entry, <name>_display, that CTest runs on its own (RUN_SERIAL), since input from another
# test executable on the same display would reach them; the first entry runs the rest.
function(project_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;SERIAL" ${ARGN})
  # Test executables run with the common controls of version 6, as the program does.
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/resources/manifest/CommonControls6.rc)
  target_link_libraries(${name} PRIVATE project_options test_support ${T_LIBS} gtest)
  if(T_SERIAL)
    list(JOIN T_SERIAL ":" serial_filter)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no --gtest_filter=-${serial_filter})
    add_test(NAME ${name}_display COMMAND ${name} --gtest_color=no --gtest_filter=${serial_filter})
    set_tests_properties(${name}_display PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin RUN_SERIAL TRUE)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  endif()
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
