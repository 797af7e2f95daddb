# Runs TRACKLAY with the |-separated ARGS and checks its exit code is EXPECTED and, when
# MATCH is given, that its output (stdout and stderr) contains that regular expression.
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(
    COMMAND ${TRACKLAY} ${ARGS}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(NOT rc EQUAL EXPECTED)
    message(FATAL_ERROR "tracklay ${ARGS} ended with ${rc}, expected ${EXPECTED}:\n${out}")
endif()
if(DEFINED MATCH AND NOT out MATCHES "${MATCH}")
    message(FATAL_ERROR "tracklay ${ARGS}: output does not match '${MATCH}':\n${out}")
endif()
if(DEFINED NOMATCH AND out MATCHES "${NOMATCH}")
    message(FATAL_ERROR "tracklay ${ARGS}: output matches '${NOMATCH}':\n${out}")
endif()
