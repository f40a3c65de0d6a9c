# Lua 5.1, the host's scripting engine. On Linux it comes from the distribution
# (pkg-config lua5.1). For Windows the Lua DLL is built from Debian's own Lua
# 5.1 source package (cmake/LuaDll.cmake); the plug-ins link through an import
# library made from platform/lua51.def, so they import no more of Lua than the
# host provides.
#
# lua51       what the plug-ins link: the Lua functions they call
# lua51_host  what the stand-in host links: the whole library
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/LuaDll.cmake)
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
  add_dependencies(lua51 lua_import lua51_dll)
  add_library(lua51_host INTERFACE)
  target_include_directories(lua51_host SYSTEM INTERFACE ${LUA_INCLUDE_DIR})
  target_link_libraries(lua51_host INTERFACE lua51_dll)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1)
  add_library(lua51 INTERFACE)
  target_link_libraries(lua51 INTERFACE PkgConfig::LUA)
  add_library(lua51_host ALIAS lua51)
endif()
