# The folder dependency check: every #include "..." of every source of a
# folder must name a header of that folder or of a folder its library
# depends on (cmake/Folders.cmake). Run as
#   cmake -DSOURCE_DIR=<tree> -DRULES=<FolderRules.cmake> -P CheckFolders.cmake
# It lists every include against the direction and fails when there is one.
# Includes that name no file of the folders (system and library headers
# written with quotes) are not the check's business.
cmake_minimum_required(VERSION 3.20)
include(${RULES})

# The folder that owns a file: the deepest folder root above it.
function(owner_of file out)
  set(best "")
  set(bestLength 0)
  foreach(root IN LISTS FOLDER_ROOTS)
    string(LENGTH "${SOURCE_DIR}/${root}/" length)
    string(SUBSTRING "${file}" 0 ${length} head)
    if(head STREQUAL "${SOURCE_DIR}/${root}/" AND length GREATER bestLength)
      set(best ${root})
      set(bestLength ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(folder IN LISTS FOLDER_ROOTS)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.inc")
  set(allowed ${FOLDER_ALLOWED_${folder}})
  # Where a name is looked for: beside the including file, then in the
  # folders allowed, then anywhere, so a header of a wrong folder is named.
  set(searched ${allowed})
  foreach(root IN LISTS FOLDER_ROOTS)
    if(NOT root IN_LIST searched)
      list(APPEND searched ${root})
    endif()
  endforeach()
  foreach(source IN LISTS sources)
    owner_of("${source}" sourceOwner)
    if(NOT sourceOwner STREQUAL folder)
      continue()  # a file of a folder inside this one
    endif()
    get_filename_component(sourceDir "${source}" DIRECTORY)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
      set(found "")
      if(EXISTS "${sourceDir}/${name}")
        get_filename_component(found "${sourceDir}/${name}" ABSOLUTE)
      else()
        foreach(root IN LISTS searched)
          if(EXISTS "${SOURCE_DIR}/${root}/${name}")
            get_filename_component(found "${SOURCE_DIR}/${root}/${name}" ABSOLUTE)
            break()
          endif()
        endforeach()
      endif()
      if(NOT found)
        continue()
      endif()
      owner_of("${found}" headerOwner)
      if(headerOwner AND NOT headerOwner IN_LIST allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND violations "${shown} includes \"${name}\" of ${headerOwner}/, which ${folder}/ does not depend on")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the folder dependencies:\n  ${text}")
endif()
message(STATUS "Folder dependencies: every include runs with the direction")
