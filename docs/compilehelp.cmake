# Compiles the help project; any warning (a missing file, a broken link) fails the build.
file(REMOVE_RECURSE ${WORK})
file(GLOB sources ${SOURCES}/*)
# The pictures come as one comma-separated argument.
string(REPLACE "," ";" pictures "${PICTURES}")
file(COPY ${sources} ${pictures} DESTINATION ${WORK})
execute_process(
    COMMAND ${CHMCMD} Orbanexhelp.hhp
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "Warning|Error")
    message(FATAL_ERROR "The help file does not compile:\n${output}")
endif()
file(COPY_FILE ${WORK}/Orbanexhelp.chm ${OUTPUT})
