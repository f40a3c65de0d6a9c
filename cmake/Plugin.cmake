# A plug-in library: a shared library that the host loads and whose only
# exports are its Create<Module> factories, under their plain C names.
if(NOT WIN32)
  add_compile_options(-fno-gnu-unique)
endif()

function(add_plugin_library name)
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/framework/LibraryEntry.cpp)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE framework platform lua51 Glyphbank2)
  if(WIN32)
    # Only the factories marked for export leave the DLL; the C++ runtime is
    # linked in so the host needs nothing but Lua and Glyphbank2 beside it.
    target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols -static-libgcc -static-libstdc++ -static)
  else()
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin.map -Wl,--no-undefined)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/plugin.map)
  endif()
endfunction()
