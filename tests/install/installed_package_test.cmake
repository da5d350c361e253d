# Installs the build into a temporary prefix outside the source tree and runs
# what was installed from there, with no data variable set: the converter,
# a C program built against the installed package through its CMake
# package and through pkg-config (consumer/), and the README's embedding
# example (EMBED_DIR, examples/embed) built as it stands, which must give
# what the converter gives for its point. All must read the installed
# data; with it moved away all must fail (no other tree is read instead)
# until GRATICULE_DATA names where it went.
#
#   cmake -D BUILD_DIR=... -D CONSUMER_DIR=... -D EMBED_DIR=... -D C_COMPILER=...
#         -D C_FLAGS=... -D VERSION=... -D BINDIR=... -D LIBDIR=... -D DATADIR=...
#         -P installed_package_test.cmake
cmake_minimum_required(VERSION 3.16)

foreach(variable ELLIPSOID_DATA DATUM_DATA GEOID_DATA GRATICULE_DATA)
  unset(ENV{${variable}})
endforeach()

execute_process(COMMAND mktemp -d -t graticule-install-XXXXXX
  OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a temporary directory")
endif()
set(prefix ${root}/prefix)
set(work ${root}/work)
file(MAKE_DIRECTORY ${work})

# Runs a command in the work directory; OUT names the variable that gets
# its standard output, and the test fails unless it exits as EXPECT says
# (SUCCESS or FAILURE).
function(run expect out)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(expect STREQUAL "SUCCESS" AND NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}\n${errors}\n(left in ${root})")
  endif()
  if(expect STREQUAL "FAILURE" AND result EQUAL 0)
    message(FATAL_ERROR "succeeded, should have failed: ${ARGN}\n${output}\n(left in ${root})")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
  set(${out}_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: \"${actual}\", expected \"${expected}\" (left in ${root})")
  endif()
endfunction()

run(SUCCESS ignored ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(SUCCESS ignored ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${root}/consumer
  -D CMAKE_PREFIX_PATH=${prefix} -D GRATICULE_EXPECTED_VERSION=${VERSION}
  -D CMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}")
run(SUCCESS ignored ${CMAKE_COMMAND} --build ${root}/consumer)
run(SUCCESS ignored ${CMAKE_COMMAND} -S ${EMBED_DIR} -B ${root}/embed
  -D CMAKE_PREFIX_PATH=${prefix} -D CMAKE_C_COMPILER=${C_COMPILER}
  "-DCMAKE_C_FLAGS=${C_FLAGS} -Wall -Wextra -pedantic -Werror")
run(SUCCESS ignored ${CMAKE_COMMAND} --build ${root}/embed)

set(latitude 40.446111)
set(longitude -79.982222)
file(WRITE ${work}/point.txt "${latitude} ${longitude}\n")
set(converter ${prefix}/${BINDIR}/graticule convert --from geodetic --to utm point.txt)
set(programs ${root}/consumer/convert_point_cmake ${root}/consumer/convert_point_pkg_config)

run(SUCCESS from_converter ${converter})
if(NOT from_converter MATCHES "^17N [0-9.]+ [0-9.]+$")
  message(FATAL_ERROR "the installed converter wrote \"${from_converter}\" (left in ${root})")
endif()
foreach(program IN LISTS programs)
  run(SUCCESS from_program ${program} ${latitude} ${longitude})
  expect_equal(${program} "${from_program}" "${from_converter}\n${VERSION}")
endforeach()

# The embedding example's point: NAD 1927, with its height, to UTM.
file(WRITE ${work}/nad27.txt "40.446 -79.982 250\n")
set(embed ${root}/embed/nad27_to_utm)
run(SUCCESS embed_expected ${prefix}/${BINDIR}/graticule convert --from geodetic
  --from-datum NAD27 --to utm nad27.txt)
if(NOT embed_expected MATCHES "^17N [0-9.]+ [0-9.]+ [0-9.]+$")
  message(FATAL_ERROR "the installed converter wrote \"${embed_expected}\" (left in ${root})")
endif()
run(SUCCESS from_embed ${embed})
expect_equal("the embedding example" "${from_embed}" "${embed_expected}")

set(away ${root}/data-moved-away)
file(RENAME ${prefix}/${DATADIR}/graticule ${away})
run(FAILURE failed ${converter})
if(NOT failed_ERRORS MATCHES "GRATICULE_DATA")
  message(FATAL_ERROR "the converter's error names no variable: ${failed_ERRORS}")
endif()
foreach(program IN LISTS programs)
  run(FAILURE failed ${program} ${latitude} ${longitude})
endforeach()
run(FAILURE failed ${embed})

set(ENV{GRATICULE_DATA} ${away})
run(SUCCESS moved_converter ${converter})
expect_equal("the converter on GRATICULE_DATA" "${moved_converter}" "${from_converter}")
foreach(program IN LISTS programs)
  run(SUCCESS moved_program ${program} ${latitude} ${longitude})
  expect_equal("${program} on GRATICULE_DATA" "${moved_program}" "${from_converter}\n${VERSION}")
endforeach()
run(SUCCESS moved_embed ${embed})
expect_equal("the embedding example on GRATICULE_DATA" "${moved_embed}" "${embed_expected}")

file(REMOVE_RECURSE ${root})
