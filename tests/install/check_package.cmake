# Builds the Debian package into OUT and checks it: its name, its dependencies and lintian's
# verdict (errors fail; warnings are shown).
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
set(deb ${OUT}/ovalbook_${VERSION}_amd64.deb)
if(NOT status EQUAL 0 OR NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack did not make ${deb}:\n${log}")
endif()
execute_process(COMMAND dpkg-deb --field ${deb} Depends Recommends OUTPUT_VARIABLE fields)
foreach(wanted "qt6-qpa-plugins" "libqt6widgets6" "libstdc\\+\\+6" "Recommends: xdg-utils")
  if(NOT fields MATCHES "${wanted}")
    message(SEND_ERROR "the package does not name ${wanted}:\n${fields}")
  endif()
endforeach()
execute_process(COMMAND lintian --fail-on error ${deb}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(SEND_ERROR "lintian found errors")
endif()
