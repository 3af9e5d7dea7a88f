# The prefix of a third-party build that one of scripts/deps-*.sh makes (once, in the cache):
# runs the script with its arguments and sets `var` to the folder the script prints on its last
# line, or stops the configure, saying `what` was not built and how to build it by hand.
function(sc_deps_prefix var what script)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/${script} ${ARGN} OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" prefix "${out}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/.built")
    list(JOIN ARGN " " args)
    message(FATAL_ERROR "${what} could not be built: run scripts/${script} ${args}")
  endif()
  set(${var} "${prefix}" PARENT_SCOPE)
endfunction()
