# vexa_place_ini(program source folder): puts the shipped initialisation file `source` into
# `folder`, beside `program`, at every build of it, unless the folder has one already (under any
# letter case, as the program looks it up): a file the user edited there stays. One that
# differs from the shipped file is named in the build output.
function(vexa_place_ini program source folder)
  add_custom_target(${program}_ini ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DFOLDER=${folder}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/place_ini.cmake
    VERBATIM)
  add_dependencies(${program} ${program}_ini)
endfunction()
