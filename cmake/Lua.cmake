# Lua 5.1, the host's scripting engine. On Linux it comes from the distribution
# (pkg-config lua5.1); for the Windows DLLs an import library is made from
# platform/lua51.def, since the host provides the Lua DLL at run time.
if(WIN32)
  find_path(LUA_INCLUDE_DIR lua.h PATHS /usr/include/lua5.1 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(DLLTOOL NAMES ${CMAKE_C_COMPILER_TARGET}-dlltool i686-w64-mingw32-dlltool REQUIRED)
  set(LUA_IMPORT_LIB ${CMAKE_BINARY_DIR}/lib/liblua51.a)
  add_custom_command(OUTPUT ${LUA_IMPORT_LIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
    COMMAND ${DLLTOOL} -d ${CMAKE_SOURCE_DIR}/platform/lua51.def -D lua5.1.dll -l ${LUA_IMPORT_LIB}
    DEPENDS ${CMAKE_SOURCE_DIR}/platform/lua51.def
    COMMENT "Making the Lua 5.1 import library")
  add_custom_target(lua_import DEPENDS ${LUA_IMPORT_LIB})
  add_library(lua51 INTERFACE)
  target_include_directories(lua51 SYSTEM INTERFACE ${LUA_INCLUDE_DIR})
  target_link_libraries(lua51 INTERFACE ${LUA_IMPORT_LIB})
  add_dependencies(lua51 lua_import)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1)
  add_library(lua51 INTERFACE)
  target_link_libraries(lua51 INTERFACE PkgConfig::LUA)
endif()
