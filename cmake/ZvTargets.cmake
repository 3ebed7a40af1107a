# Helpers that keep the per-folder CMakeLists short. Sources are picked up by glob, so adding a
# file to a library or a test to a test folder needs no edit here.

# zv_add_shared_library(<name> EXPORT <DEFINE> [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# Builds lib<name>.so from every .cpp/.h/.qrc below the current source folder.
function(zv_add_shared_library name)
  cmake_parse_arguments(ARG "" "EXPORT" "PUBLIC_LINK;PRIVATE_LINK;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${_ex}")
  endforeach()
  add_library(${name} SHARED ${_src})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_compile_definitions(${name} PRIVATE ${ARG_EXPORT})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
endfunction()

# zv_add_platform_layer(<name> [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# A static, position-independent library that stands in for a platform service; it is linked
# into the one shared library that uses it.
function(zv_add_platform_layer name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINK} PRIVATE ${ARG_PRIVATE_LINK})
endfunction()

# zv_add_test(<name> SOURCES ... [LIBS ...] [XVFB] [LABELS ...] [TIMEOUT s])
# A Qt Test executable registered with CTest. Plain tests run on the offscreen platform; XVFB
# tests run in a virtual X server with a window manager.
function(zv_add_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ZvTestSupport Qt5::Test ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} zv_fixtures)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Tests never play sound aloud, also on a desktop with a sound server.
  set(_quiet "ZV_AUDIO_OUTPUT=null;ZV_VLC_AOUT=adummy")
  if(ARG_XVFB)
    add_test(NAME ${name}
      COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "xvfb;${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZV_FIXTURE_DIR=${ZV_FIXTURE_DIR};${_quiet}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "offscreen;${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZV_FIXTURE_DIR=${ZV_FIXTURE_DIR};${_quiet}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ZV_ASAN)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp")
    if(ARG_XVFB)
      # The X11 platform plugin's libraries are unloaded before the leak check runs, so their
      # allocations cannot be told from ours by name; window tests check memory errors only.
      set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  if(ZV_TSAN)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/tsan.supp second_deadlock_stack=1")
  endif()
endfunction()

# zv_add_test_folder(LIBS ... [LABELS ...])
# Registers one test per tst_*.cpp of the current folder; a file named tst_*_xvfb.cpp runs
# under the virtual X server. Extra sources shared by the folder's tests go in EXTRA.
function(zv_add_test_folder)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;EXTRA" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t IN LISTS _tests)
    get_filename_component(_n ${_t} NAME_WE)
    if(_n MATCHES "_xvfb$")
      zv_add_test(${_n} SOURCES ${_t} ${ARG_EXTRA} LIBS ${ARG_LIBS} LABELS ${ARG_LABELS} XVFB)
    else()
      zv_add_test(${_n} SOURCES ${_t} ${ARG_EXTRA} LIBS ${ARG_LIBS} LABELS ${ARG_LABELS})
    endif()
  endforeach()
endfunction()

# zv_embed_layers(<shared library> <layer> ...)
# Links platform layers into a shared library and hands their headers on to its users, so
# that one copy of each layer lives in the process, inside the library that owns it. The whole
# archive goes in, so every class of a layer is there for the library's users, also those the
# library's own sources do not call.
function(zv_embed_layers target)
  foreach(_layer IN LISTS ARGN)
    if(TARGET ${_layer})
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_layer}>")
      target_include_directories(${target} PUBLIC
        $<TARGET_PROPERTY:${_layer},INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ZvResources.cmake)
