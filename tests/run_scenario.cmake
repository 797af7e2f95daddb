# Plays one scenario script headless in a fresh data folder; the script's first
# "# expect-exit N" comment, when present, names the exit code it must end with.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} wanted REGEX "^# expect-exit [0-9]+")
set(expected 0)
if(wanted)
    list(GET wanted 0 line)
    string(REGEX REPLACE "^# expect-exit ([0-9]+).*" "\\1" expected "${line}")
endif()
execute_process(
    COMMAND ${TRACKLAY} --headless --script ${SCRIPT} --data-dir ${WORK} --seed 1
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL expected)
    message(FATAL_ERROR "scenario ${SCRIPT} ended with ${rc}, expected ${expected}")
endif()
