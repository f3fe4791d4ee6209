# Turns a file into a C++ source holding its bytes, so that data such as the new-drawing template
# stays an ordinary file in the tree and still ships inside the program.
#   korvane_embed_file(target file symbol)   adds the generated source to target; the bytes are
#   `extern const char symbol[]` (NUL-terminated) and `extern const std::size_t symbolSize`.
# Run as a script (cmake -DIN=... -DOUT=... -DSYMBOL=... -P EmbedFile.cmake) it writes the source.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" hex HEX)
  get_filename_component(name "${IN}" NAME)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('[^']*',){16})" "\\1\n  " bytes "${bytes}")
  file(WRITE "${OUT}.tmp" "// Generated from ${name}; edit that file instead.\n#include <cstddef>\n\n"
    "extern const char ${SYMBOL}[] = {\n  ${bytes}'\\0'};\n"
    "extern const std::size_t ${SYMBOL}Size = ${size};\n")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

function(korvane_embed_file target file symbol)
  get_filename_component(in "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DSYMBOL=${symbol} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS "${in}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding ${file}" VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
