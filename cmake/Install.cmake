# Shipped data of Kestrelog: sample command lists, timer profiles and a sample record, and the first-run
# settings template.
# They lie beside the executables in the build tree and in share/kestrelog once installed, where the
# programs look for their program folder. Desktop entries and icons go to the usual places of the prefix.
set(KESTREL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
file(GLOB KESTREL_SAMPLE_LISTS CONFIGURE_DEPENDS ${KESTREL_DATA_DIR}/keys/*.key)
file(GLOB KESTREL_SAMPLE_PROFILES CONFIGURE_DEPENDS ${KESTREL_DATA_DIR}/timers/*.tmr)
set(KESTREL_PROGRAM_FILES ${KESTREL_SAMPLE_LISTS} ${KESTREL_SAMPLE_PROFILES} ${KESTREL_DATA_DIR}/Kestrelog.INI)

set(copied "")
foreach(file ${KESTREL_PROGRAM_FILES})
    get_filename_component(name ${file} NAME)
    set(target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${target}
        DEPENDS ${file} VERBATIM)
    list(APPEND copied ${target})
endforeach()
add_custom_target(kestrelog_program_files ALL DEPENDS ${copied})
if(TARGET kestrelog)
    add_dependencies(kestrelog kestrelog_program_files)
endif()

install(FILES ${KESTREL_PROGRAM_FILES} DESTINATION ${KESTREL_INSTALL_DATADIR})
# A record file scored with the open-field sample list, to try Tabulor on before the first own count.
install(DIRECTORY ${KESTREL_DATA_DIR}/records DESTINATION ${KESTREL_INSTALL_DATADIR})
install(FILES ${KESTREL_DATA_DIR}/desktop/kestrelog.desktop ${KESTREL_DATA_DIR}/desktop/tabulor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(program kestrelog tabulor)
    foreach(size 16 32 48)
        install(FILES ${KESTREL_DATA_DIR}/icons/${program}-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${program}.png)
    endforeach()
    install(FILES ${KESTREL_DATA_DIR}/icons/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endforeach()
