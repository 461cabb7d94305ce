# vosk_add_resources(target file...): compiles the resource text files at build time into a
# generated C++ source added to the target. An executable's resources are the program's own;
# a shared library's are found under the library's target name. Call it in the folder that
# defines the target.
include_guard(GLOBAL)

function(vosk_add_resources target)
  set(inputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(absolute ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND inputs ${absolute})
  endforeach()
  get_target_property(type ${target} TYPE)
  # The generated source registers itself while the program starts; from a static library the
  # linker would drop it, since nothing refers to it.
  if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "SHARED_LIBRARY")
    message(FATAL_ERROR "vosk_add_resources: ${target} is neither an executable nor a shared library")
  endif()
  set(program_flag)
  if(type STREQUAL "EXECUTABLE")
    set(program_flag --program)
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  # The sanitizer build instruments the tool too; its leak report has no place in a build step.
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:rescomp> --module ${target} ${program_flag}
            --output ${output} --depfile ${output}.d ${inputs}
    DEPENDS rescomp ${inputs}
    DEPFILE ${output}.d
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
