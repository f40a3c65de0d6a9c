# Every source folder is a library of its own, and folders depend one way:
# include/ and platform/ at the bottom, the framework on them, the item
# objects on the framework, the item logic on the item objects, and every
# other module folder on the framework and include/ only. A folder states its
# library and what it depends on in its CMakeLists.txt:
#
#   add_folder_library(<target> [PLUGIN <library>] [SOURCES <file>...]
#                      [DEPENDS <folder library>...] [LINK <library>...])
#
# <target> becomes an OBJECT library of the folder's sources (an INTERFACE
# library when it has none) whose headers the folders above it include by
# name; DEPENDS names the folder libraries below it (their headers and
# objects), LINK further libraries it compiles against (Lua, the image
# library); PLUGIN links its objects into that plug-in library. The folder
# dependency test (cmake/CheckFolders.cmake) fails when a source includes a
# header of a folder that its library does not depend on, directly or through
# the folders below it.

define_property(GLOBAL PROPERTY ITEMPLUGINS_FOLDER_LIBRARIES
  BRIEF_DOCS "The folder libraries" FULL_DOCS "Targets declared with add_folder_library or add_folder_rules.")

# The folder rules of a library made elsewhere (platform/): its folder,
# relative to the source tree, and the folder libraries it depends on.
function(add_folder_rules target dir)
  set_property(GLOBAL APPEND PROPERTY ITEMPLUGINS_FOLDER_LIBRARIES ${target})
  set_property(GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DIR_${target} ${dir})
  set_property(GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DEPENDS_${target} ${ARGN})
endfunction()

function(add_folder_library target)
  cmake_parse_arguments(PARSE_ARGV 1 FOLDER "" "PLUGIN" "SOURCES;DEPENDS;LINK")
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(FOLDER_SOURCES)
    add_library(${target} OBJECT ${FOLDER_SOURCES})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${FOLDER_DEPENDS} ${FOLDER_LINK})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${FOLDER_DEPENDS} ${FOLDER_LINK})
  endif()
  if(FOLDER_PLUGIN)
    target_link_libraries(${FOLDER_PLUGIN} PRIVATE ${target})
  endif()
  add_folder_rules(${target} ${dir} ${FOLDER_DEPENDS})
endfunction()

# Writes the folder rules (each folder and the folders it may include from)
# into the build tree and adds the test that checks every include against
# them. Runs once, after every folder has declared its library, with the top
# folders of the sources.
function(finish_folder_rules)
  get_property(targets GLOBAL PROPERTY ITEMPLUGINS_FOLDER_LIBRARIES)
  set(rules "# Written by cmake/Folders.cmake: the folders and what each may include.\n")
  set(roots "")
  foreach(target IN LISTS targets)
    get_property(dir GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DIR_${target})
    list(APPEND roots ${dir})
    # The folders below, through every dependency.
    set(allowed ${dir})
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      get_property(below GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DEPENDS_${current})
      foreach(dependency IN LISTS below)
        get_property(known GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DIR_${dependency} SET)
        if(NOT known)
          message(FATAL_ERROR "${target} depends on ${dependency}, which is no folder library")
        endif()
        get_property(belowDir GLOBAL PROPERTY ITEMPLUGINS_FOLDER_DIR_${dependency})
        list(APPEND allowed ${belowDir})
        list(APPEND pending ${dependency})
      endforeach()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    string(APPEND rules "list(APPEND FOLDER_ALLOWED_${dir} ${allowed})\n")
  endforeach()
  list(REMOVE_DUPLICATES roots)
  string(APPEND rules "set(FOLDER_ROOTS ${roots})\n")
  # The top folders of the sources: every source below them must belong to a
  # folder library, so a folder that declares none is found too.
  string(APPEND rules "set(FOLDER_TOPS ${ARGN})\n")
  file(WRITE ${CMAKE_BINARY_DIR}/FolderRules.cmake "${rules}")
  if(ITEMPLUGINS_TESTS)
    add_test(NAME folder_dependencies
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DRULES=${CMAKE_BINARY_DIR}/FolderRules.cmake
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckFolders.cmake)
  endif()
endfunction()
