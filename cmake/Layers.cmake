# Builds one static library per layer of cmake/layers.txt. Each library sees
# only its own headers and those of the layers beneath it: its include root is
# a folder of links to its own headers (build/include/<layer>/), and it takes
# its lower layers' roots from the libraries it links. An include of a higher
# layer's header therefore fails to compile. tests/check_layers.py reads the
# same table and also covers the headers no source of the layer includes.

set(BUBBLE_LAYER_TABLE ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BUBBLE_LAYER_TABLE})

file(STRINGS ${BUBBLE_LAYER_TABLE} layer_lines REGEX "^[a-z]")
set(BUBBLE_LAYERS)
foreach(line ${layer_lines})
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 deps)
  list(SUBLIST fields 2 -1 sources)
  if(name STREQUAL "allow")
    list(APPEND layer_allowances "${deps}=${sources}")
    continue()
  endif()
  if(deps STREQUAL "-")
    set(deps "")
  else()
    string(REPLACE "," ";" deps "${deps}")
  endif()
  list(APPEND BUBBLE_LAYERS ${name})
  set(layer_deps_${name} ${deps})
  set(layer_entries_${name} ${sources})
endforeach()

# The owner of a file: its own stem's entry, else the longest folder entry
# holding it.
function(bubble_layer_of path out)
  string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${path}")
  set(best "")
  set(best_length 0)
  foreach(layer ${BUBBLE_LAYERS})
    foreach(entry ${layer_entries_${layer}})
      if(entry STREQUAL stem)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
      string(LENGTH "${entry}" length)
      if(entry MATCHES "/$" AND length GREATER best_length)
        string(FIND "${path}" "${entry}" at)
        if(at EQUAL 0)
          set(best ${layer})
          set(best_length ${length})
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Every file under the folders the table names, sorted to its layer.
set(layer_folders)
foreach(layer ${BUBBLE_LAYERS})
  foreach(entry ${layer_entries_${layer}})
    string(REGEX REPLACE "/[^/]*$" "" folder "${entry}")
    list(APPEND layer_folders ${folder})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES layer_folders)
set(layer_files)
foreach(folder ${layer_folders})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND layer_files ${found})
endforeach()
list(REMOVE_DUPLICATES layer_files)

foreach(layer ${BUBBLE_LAYERS})
  set(layer_sources_${layer})
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include/${layer})
endforeach()
foreach(path ${layer_files})
  bubble_layer_of(${path} layer)
  if(NOT layer)
    continue()
  endif()
  if(path MATCHES "\\.cpp$")
    list(APPEND layer_sources_${layer} ${CMAKE_SOURCE_DIR}/${path})
  else()
    get_filename_component(dir ${CMAKE_BINARY_DIR}/include/${layer}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${CMAKE_BINARY_DIR}/include/${layer}/${path} SYMBOLIC)
  endif()
endforeach()

foreach(layer ${BUBBLE_LAYERS})
  set(target ${layer})
  if(NOT layer STREQUAL "engine" AND NOT layer STREQUAL "game")
    set(target game_${layer})
  endif()
  set(layer_target_${layer} ${target})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include/${layer})
  add_library(${target} STATIC ${layer_sources_${layer}})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/include/${layer})
  foreach(dep ${layer_deps_${layer}})
    target_link_libraries(${target} PUBLIC ${layer_target_${dep}})
  endforeach()
endforeach()

# Sources still waiting to be turned round see the layer they call up into.
foreach(allowance ${layer_allowances})
  string(REPLACE "=" ";" parts "${allowance}")
  list(GET parts 0 path)
  list(GET parts 1 upper)
  bubble_layer_of(${path} owner)
  # The table lists layers lowest first: every root up to the one called.
  foreach(layer ${BUBBLE_LAYERS})
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/${path} APPEND PROPERTY
      INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/include/${layer})
    if(layer STREQUAL upper)
      break()
    endif()
  endforeach()
  target_link_libraries(${layer_target_${owner}} PRIVATE $<LINK_ONLY:${layer_target_${upper}}>)
  # The call up makes a cycle of static libraries: the linker must pass over
  # it often enough to pick up what each pass newly needs (a tool linking few
  # objects needs more passes than the game).
  set_property(TARGET ${layer_target_${owner}} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endforeach()

add_test(NAME include_direction
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/check_layers.py ${CMAKE_SOURCE_DIR})
