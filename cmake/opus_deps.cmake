# The Ogg Opus decoder for the browser and Windows builds, from the prefix that
# scripts/deps-opus.sh builds (once) beside the other libraries, under the name the desktop
# build finds Debian's by.
function(sc_opus_deps target)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps-opus.sh ${target}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" prefix "${out}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/.built")
    message(FATAL_ERROR "scripts/deps-opus.sh ${target} built no Opus decoder")
  endif()
  add_library(PkgConfig::OPUSFILE INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::OPUSFILE PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/opus"
                        INTERFACE_LINK_LIBRARIES
                        "${prefix}/lib/libopusfile.a;${prefix}/lib/libopus.a;${prefix}/lib/libogg.a")
endfunction()
