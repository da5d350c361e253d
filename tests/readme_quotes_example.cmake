# Fails unless README contains EXAMPLE's text exactly, as an indented block.
file(READ ${README} readme)
file(READ ${EXAMPLE} example)
string(REPLACE "\n" "\n    " indented "\n${example}")
# Blank lines of the example stay blank in the block.
string(REPLACE "\n    \n" "\n\n" indented "${indented}")
string(REPLACE "\n    \n" "\n\n" indented "${indented}")
string(REGEX REPLACE "\n    $" "\n" indented "${indented}")
string(FIND "${readme}" "${indented}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not quote ${EXAMPLE} as an indented block")
endif()
