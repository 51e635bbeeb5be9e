# cmake -DBIN=build -DDPKG_DEB=dpkg-deb -DWORK=dir -P CheckPackage.cmake: builds
# the Debian package of the suite with cpack and checks what it holds.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR cpack -G DEB -B ${WORK} --config ${BIN}/CPackConfig.cmake
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()
file(GLOB debs ${WORK}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "no package made:\n${out}")
endif()
list(GET debs 0 deb)
execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed")
endif()
foreach(f usr/bin/fahrplan usr/bin/gondrel usr/bin/druck usr/bin/Ivrast usr/bin/trassik
          usr/lib[a-z0-9_/-]*libtrassik.so usr/lib[a-z0-9_/-]*libbahnhof.so usr/lib[a-z0-9_/-]*libmervak.so
          usr/include/fahrplan/trassik.h usr/include/fahrplan/bahnhof.h usr/include/fahrplan/mervak.h
          usr/lib[a-z0-9_/-]*pkgconfig/fahrplan-trassik.pc usr/share/fahrplan/demo.pln
          usr/share/applications/fahrplan.desktop usr/share/thumbnailers/fahrplan.thumbnailer
          usr/share/man/man1/fahrplan.1.gz usr/share/man/man1/druck.1.gz usr/share/man/man1/gondrel.1.gz
          usr/share/man/man1/trassik.1.gz usr/share/man/man1/Ivrast.1.gz usr/share/metainfo/[a-z.]+\\.metainfo\\.xml)
  if(NOT contents MATCHES " \\./${f}( |\n)")
    message(FATAL_ERROR "${f} missing from the package:\n${contents}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libqt6widgets6")
  message(FATAL_ERROR "package depends on: ${depends}")
endif()
file(REMOVE_RECURSE ${WORK})
