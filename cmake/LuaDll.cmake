# The Lua 5.1 DLL of the Windows flavour, built from Debian's own Lua 5.1
# source package with the cross compiler, under the name the plug-ins import
# (lua5.1.dll, platform/lua51.def). The source is fetched once into the build
# folder with `apt-get source lua5.1`, which needs the source entry that
# tools/setup adds; Debian's patches are applied as it unpacks.
#
# Sets LUA_INCLUDE_DIR (the source's headers and lua.hpp) and the target
# lua51_dll (bin/lua5.1.dll with its import library).
set(LUA_SOURCE_PARENT ${CMAKE_BINARY_DIR}/lua-source)
file(GLOB LUA_SOURCE_ROOT LIST_DIRECTORIES true ${LUA_SOURCE_PARENT}/lua5.1-*/src/lapi.c)
if(NOT LUA_SOURCE_ROOT)
  find_program(APT_GET apt-get REQUIRED)
  file(REMOVE_RECURSE ${LUA_SOURCE_PARENT})
  file(MAKE_DIRECTORY ${LUA_SOURCE_PARENT})
  message(STATUS "Fetching Debian's Lua 5.1 source package")
  execute_process(COMMAND ${APT_GET} source lua5.1
    WORKING_DIRECTORY ${LUA_SOURCE_PARENT}
    RESULT_VARIABLE LUA_SOURCE_RESULT OUTPUT_VARIABLE LUA_SOURCE_OUTPUT ERROR_VARIABLE LUA_SOURCE_OUTPUT)
  file(GLOB LUA_SOURCE_ROOT LIST_DIRECTORIES true ${LUA_SOURCE_PARENT}/lua5.1-*/src/lapi.c)
  if(NOT LUA_SOURCE_RESULT EQUAL 0 OR NOT LUA_SOURCE_ROOT)
    message(FATAL_ERROR "apt-get source lua5.1 failed (tools/setup adds the source entry it needs):\n"
      "${LUA_SOURCE_OUTPUT}")
  endif()
endif()
list(GET LUA_SOURCE_ROOT 0 LUA_SOURCE_ROOT)
get_filename_component(LUA_SOURCE_SRC ${LUA_SOURCE_ROOT} DIRECTORY)
get_filename_component(LUA_SOURCE_ROOT ${LUA_SOURCE_SRC} DIRECTORY)

# The core and the standard libraries, as Lua's own mingw build puts them in
# its DLL (the interpreter and the compiler stay out).
set(LUA_DLL_SOURCES)
foreach(unit lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate lstring
             ltable ltm lundump lvm lzio
             lauxlib lbaselib ldblib liolib lmathlib loslib ltablib lstrlib loadlib linit)
  list(APPEND LUA_DLL_SOURCES ${LUA_SOURCE_SRC}/${unit}.c)
endforeach()
add_library(lua51_dll SHARED ${LUA_DLL_SOURCES})
set_target_properties(lua51_dll PROPERTIES OUTPUT_NAME lua5.1 PREFIX "" IMPORT_PREFIX "lib"
  C_VISIBILITY_PRESET default)
# Lua's own code, built as its makefile does; the project's warning and text
# settings are for the project's sources.
set_property(TARGET lua51_dll PROPERTY COMPILE_OPTIONS -O2 -w)
target_compile_definitions(lua51_dll PRIVATE LUA_BUILD_AS_DLL)
target_link_options(lua51_dll PRIVATE -static-libgcc)

set(LUA_INCLUDE_DIR ${LUA_SOURCE_SRC} ${LUA_SOURCE_ROOT}/etc)
