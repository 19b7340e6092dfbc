# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# Runs one playthrough script through the headless host.
# The first lines of a script may carry directives:
#   # options: --ads none --seed 3      extra command-line options
#   # exit: 0                           the expected exit status (default 0)
#   # then: other.next                  a further script run afterwards with the same data
#                                       directory (a restart); it may carry directives too
#   # serve: assets/promo-sample        serve that folder's promotion feeds on loopback while
#                                       the script runs (its serve.py), with the feed base of
#                                       the run's configuration pointing there
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_one script)
  file(STRINGS ${script} lines LIMIT_COUNT 10)
  set(options "")
  set(expected_exit 0)
  set(next "")
  set(serve "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^# options: (.*)$")
      separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# exit: ([0-9]+)$")
      set(expected_exit ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# then: (.*)$")
      get_filename_component(dir ${script} DIRECTORY)
      set(next ${dir}/${CMAKE_MATCH_1})
    elseif(line MATCHES "^# serve: (.*)$")
      get_filename_component(source ${script} DIRECTORY)
      get_filename_component(source ${source}/../.. ABSOLUTE)
      set(serve ${source}/${CMAKE_MATCH_1}/serve.py)
    endif()
  endforeach()
  set(wrapper "")
  if(serve)
    find_program(PYTHON3 python3 REQUIRED)
    set(wrapper ${PYTHON3} ${serve} --config-out ${WORK}/serve-config.json --)
    list(APPEND options --config ${WORK}/serve-config.json)
  endif()
  execute_process(
    COMMAND ${wrapper} ${POSYVALE} --headless --script ${script} --art-dir ${ART} --data-dir ${WORK}/data ${options}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc STREQUAL "${expected_exit}")
    message(FATAL_ERROR "${script}: exit status ${rc}, expected ${expected_exit}")
  endif()
  if(next)
    run_one(${next})
  endif()
endfunction()

run_one(${SCRIPT})
