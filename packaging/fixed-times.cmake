# CPack's pre-build script: every file and folder of the staging folder gets the time
# CPACK_VARDEL_SOURCE_DATE (seconds since 1970), so the package's entries carry that
# time whenever and wherever it is built.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch -h -d @${CPACK_VARDEL_SOURCE_DATE} ${CPACK_TEMPORARY_DIRECTORY} ${entries}
                COMMAND_ERROR_IS_FATAL ANY)
