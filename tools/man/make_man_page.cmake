# Makes the manual page graticule.1 from the converter's own help: help2man
# reads `graticule --help` and `--version`, and each command's help is
# added as a section of its own.
#
#   cmake -D CLI=... -D HELP2MAN=... -D OUT=... -P make_man_page.cmake
cmake_minimum_required(VERSION 3.16)

# Text as roff keeps it in a no-fill block: backslashes and hyphens escaped,
# lines that would read as requests guarded.
function(roff_block text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

set(sections "[COMMANDS]\n")
foreach(command convert list datum ellipsoid)
  execute_process(COMMAND ${CLI} ${command} --help
    OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "graticule ${command} --help failed (${result})")
  endif()
  roff_block("${help}" block)
  string(APPEND sections ".SS \"graticule ${command}\"\n${block}")
endforeach()
string(APPEND sections
  "[FILES]\n"
  ".TP\n.I share/graticule/\n"
  "ellips.dat, 3_param.dat, 7_param.dat and egm96.grd, the data installed beside the\n"
  "program; your own ellipsoid and datum definitions are written into the first two.\n")

get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(include ${OUT}.h2m)
file(WRITE ${include} "${sections}")
execute_process(COMMAND ${HELP2MAN} --no-info --section 1
    --name "convert coordinates between coordinate systems and across datums"
    --include ${include} --output ${OUT} ${CLI}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed (${result}): ${errors}")
endif()
