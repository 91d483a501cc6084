# Compiles text resources into a C++ source file: one byte array per file, and a sorted table of
# (relative path, bytes) that EmbeddedResource() in the platform layer searches.
function(mw_embed_resources output root)
  set(files ${ARGN})
  list(SORT files)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DROOT=${root} "-DFILES=${files}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedScript.cmake
    DEPENDS ${files} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedScript.cmake
    COMMENT "Embedding resources"
    VERBATIM)
endfunction()
