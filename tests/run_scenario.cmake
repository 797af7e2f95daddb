# Plays scenario scripts headless in a fresh data folder; the script's first
# "# expect-exit N" comment, when present, names the exit code it must end with (a
# "# args: FLAGS" comment adds flags to its command line: tracklay itself reads that).
# SCRIPT is one script; SCRIPTS, joined by "|", are played one after another, each in a new
# process on the same data folder (what survives a restart).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DEFINED SCRIPTS)
    string(REPLACE "|" ";" scripts "${SCRIPTS}")
else()
    set(scripts ${SCRIPT})
endif()
foreach(script ${scripts})
    file(STRINGS ${script} wanted REGEX "^# expect-exit [0-9]+")
    set(expected 0)
    if(wanted)
        list(GET wanted 0 line)
        string(REGEX REPLACE "^# expect-exit ([0-9]+).*" "\\1" expected "${line}")
    endif()
    # A "# args: --debug" line adds flags to the run: tracklay reads it from the script.
    execute_process(
        COMMAND ${TRACKLAY} --headless --script ${script} --data-dir ${WORK} --seed 1
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected)
        message(FATAL_ERROR "scenario ${script} ended with ${rc}, expected ${expected}")
    endif()
endforeach()
