# Links the reference bitmaps of res/bitmaps (<id>.bmp, written by the art generator)
# into a Windows program as bitmap resources under their ids.
function(vardel_bitmap_resources target)
  file(GLOB bitmaps ${PROJECT_SOURCE_DIR}/res/bitmaps/*.bmp)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_bitmaps.rc)
  set(lines "// Generated from res/bitmaps: one bitmap resource a reference bitmap.\n")
  foreach(bitmap ${bitmaps})
    get_filename_component(id ${bitmap} NAME_WE)
    if(id MATCHES "^[0-9]+$")
      string(APPEND lines "${id} BITMAP \"${bitmap}\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${rc} CONTENT "${lines}")
  target_sources(${target} PRIVATE ${rc})
  if(EXISTS ${PROJECT_SOURCE_DIR}/res/bitmaps)
    # New or removed bitmaps change the folder, which configures the list afresh.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/bitmaps)
  endif()
endfunction()

# Copies the reference bitmaps of res/bitmaps into the `reference-bitmaps` folder beside a program
# that reads them from files there (the Linux program and its tools).
function(vardel_bitmaps_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/res/bitmaps $<TARGET_FILE_DIR:${target}>/reference-bitmaps)
endfunction()
