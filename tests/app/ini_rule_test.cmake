# The real app/CMakeLists.txt on a stub program, built again and again as a user edits,
# removes or renames the placed file. The stub relinks before each build, so a rule tied to the
# program's link runs as it would in the real build.
string(RANDOM LENGTH 8 tag)
set(root "${SCRATCH}/ini-rule-${tag}")
file(REMOVE_RECURSE "${root}")
file(COPY "${VEXA_SOURCE}/cmake/" DESTINATION "${root}/src/cmake")
file(WRITE "${root}/src/data/VEXA.INI" "shipped\n")
file(WRITE "${root}/src/stub.cpp" "int main() { return 0; }\n")
# The program's own sources and libraries are not built here: its target is the stub.
file(WRITE "${root}/src/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(ini_rule CXX)
function(add_executable name)
  _add_executable(\${name} \${CMAKE_SOURCE_DIR}/stub.cpp)
endfunction()
function(target_link_libraries)
endfunction()
add_subdirectory(\"${VEXA_SOURCE}/app\" app)
file(GENERATE OUTPUT \${CMAKE_BINARY_DIR}/program CONTENT \"$<TARGET_FILE:vexa>\")
")
set(failures 0)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(build)
  file(REMOVE "${program}")
  run("The build" ${CMAKE_COMMAND} --build "${root}/build")
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_file path content what)
  if(NOT EXISTS "${path}")
    message(SEND_ERROR "${what}: ${path} is missing")
    return()
  endif()
  file(READ "${path}" got)
  if(NOT got STREQUAL content)
    message(SEND_ERROR "${what}: ${path} holds \"${got}\", not \"${content}\"")
  endif()
endfunction()

function(expect_said text said what)
  string(FIND "${output}" "${text}" at)
  if(said AND at EQUAL -1)
    message(SEND_ERROR "${what}: the build output does not say \"${text}\":\n${output}")
  elseif(NOT said AND NOT at EQUAL -1)
    message(SEND_ERROR "${what}: the build output says \"${text}\":\n${output}")
  endif()
endfunction()

run("Configuring" ${CMAKE_COMMAND} -S "${root}/src" -B "${root}/build" -G "${GENERATOR}"
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
file(READ "${root}/build/program" program)
get_filename_component(bin "${program}" DIRECTORY)
build()
expect_file("${bin}/VEXA.INI" "shipped\n" "first build")

build()
expect_said("Kept" FALSE "a build with the shipped file in place")

file(WRITE "${bin}/VEXA.INI" "mine\n")
build()
expect_file("${bin}/VEXA.INI" "mine\n" "a build after the user's edit")
expect_said("Kept ${bin}/VEXA.INI: it differs from ${root}/src/data/VEXA.INI" TRUE
            "a build after the user's edit")

file(RENAME "${bin}/VEXA.INI" "${bin}/Vexa.ini")
build()
if(EXISTS "${bin}/VEXA.INI")
  message(SEND_ERROR "a build with the user's Vexa.ini: a VEXA.INI was placed beside it")
endif()
expect_file("${bin}/Vexa.ini" "mine\n" "a build with the user's Vexa.ini")

file(REMOVE "${bin}/Vexa.ini")
build()
expect_file("${bin}/VEXA.INI" "shipped\n" "a build after the file was removed")

file(REMOVE_RECURSE "${root}")
