# A Windows program's version resource: the project's version, with the program's file name and
# what it is.
function(orbanex_version_resource target description)
    math(EXPR minor "${PROJECT_VERSION_MINOR}")
    set(version_numbers "${PROJECT_VERSION_MAJOR},${minor},0,0")
    set(version_description "${description}")
    set(version_file "${target}.exe")
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/versioninfo.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
