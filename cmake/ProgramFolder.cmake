# What an install puts into the program folder, in one list. The install rules and the build's
# own program folder (src/app) lay the folder out from it, and the program's list of the files
# it keeps for itself (src/core) is made from it, so that a file added here is protected from
# being written over by an export or a print without a second edit.

# The program itself, at the top of the folder.
set(ZAP_EXECUTABLE zapinvoice)
# The User's Guide, rendered from resources/manual at build time.
set(ZAP_USER_GUIDE manual/manual.pdf)
# The pictures the program shows when it has none of the user's: they go into image/.
file(GLOB ZAP_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/image/*)
# The sample import lists: they go into Db/, where the import's Browse starts.
file(GLOB ZAP_SAMPLE_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/samples/*.csv)

# Every one of them by its place in the program folder ("image/imgBlankCompanyLogo.bmp").
set(ZAP_SHIPPED_FILES ${ZAP_EXECUTABLE} ${ZAP_USER_GUIDE})
foreach(picture ${ZAP_PICTURES})
  get_filename_component(name ${picture} NAME)
  list(APPEND ZAP_SHIPPED_FILES image/${name})
endforeach()
foreach(sample ${ZAP_SAMPLE_LISTS})
  get_filename_component(name ${sample} NAME)
  list(APPEND ZAP_SHIPPED_FILES Db/${name})
endforeach()
