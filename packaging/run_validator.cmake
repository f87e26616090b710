# Runs a validator of the desktop's file formats: -DTOOL=program -DPACKAGE=its Debian package
# -DARGS=arguments (a list). Fails when the validator does, or when it is not installed.
if(NOT TOOL OR NOT EXISTS "${TOOL}")
  message(FATAL_ERROR "the validator is not installed: apt-get install ${PACKAGE} (tools/setup.sh does)")
endif()
execute_process(COMMAND ${TOOL} ${ARGS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} ${ARGS}: exit ${rc}")
endif()
