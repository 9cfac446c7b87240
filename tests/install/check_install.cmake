# Installs the build into STAGE and checks that every file a desktop looks for is where it looks,
# and that the installed programs run.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected
  bin/ovalbook bin/ovalbook-cli
  share/ovalbook/ovalbook.hlp share/ovalbook/tipofday.txt
  share/applications/org.ovalbook.Ovalbook.desktop
  share/metainfo/org.ovalbook.Ovalbook.metainfo.xml
  share/mime/packages/ovalbook.xml
  share/icons/hicolor/scalable/apps/ovalbook.svg
  share/man/man1/ovalbook.1.gz share/man/man1/ovalbook-cli.1.gz share/man/man1/ovalbook-site.1.gz
  share/doc/ovalbook/copyright share/doc/ovalbook/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/ovalbook.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${STAGE}/${file})
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()
# Nothing of the build or the tests lands beside the programs.
file(GLOB bin RELATIVE ${STAGE}/bin ${STAGE}/bin/*)
if(NOT bin STREQUAL "ovalbook;ovalbook-cli;ovalbook-site")
  message(SEND_ERROR "bin/ holds ${bin}")
endif()
foreach(program ovalbook ovalbook-cli)
  execute_process(COMMAND ${STAGE}/bin/${program} --version
    OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "${VERSION}")
    message(SEND_ERROR "${program} --version: ${status} ${out}")
  endif()
endforeach()
