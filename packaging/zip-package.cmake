# CPack's External generator's script for the Windows zip: the staged files, stripped by
# CPack, go into CPACK_PACKAGE_FILE_NAME.zip through zip_folder.py, which makes the same
# bytes wherever and whenever it runs (CPack's own ZIP generator stores each file's
# change and access times, and the order the folder lists them in).
set(zip ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/zip_folder.py ${CPACK_TEMPORARY_DIRECTORY} ${zip}
                        ${CPACK_VARDEL_SOURCE_DATE}
                COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip})
