# Every program speaks Czech from its sources and English from translations/<program>_en.ts.
# english_catalogue(program SOURCES file...) compiles the catalogue beside the program, where
# the program and its tests look for it, and adds <program>_lupdate, which brings the catalogue
# up to date with the sources. english_catalogue_test(program) checks it as a test.

set(ENGLISH_CATALOGUE_CHECK ${CMAKE_CURRENT_LIST_DIR}/checkcatalogue.py)

# With EMBEDDED the compiled catalogue also goes into the program, which falls back on it when it
# cannot open the file: a program that ran out of file descriptors still speaks the user's
# language.
function(english_catalogue program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "EMBEDDED" "" "SOURCES")
    set(catalogue ${CMAKE_CURRENT_SOURCE_DIR}/translations/${program}_en.ts)
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set_source_files_properties(${catalogue} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/bin)
    qt_add_lrelease(${program} TS_FILES ${catalogue} QM_FILES_OUTPUT_VARIABLE compiled)
    if(arg_EMBEDDED)
        qt_add_resources(${program} ${program}_catalogue PREFIX /translations
            BASE ${CMAKE_BINARY_DIR}/bin FILES ${compiled})
    endif()
    qt_add_lupdate(${program} TS_FILES ${catalogue} SOURCES ${arg_SOURCES}
        OPTIONS -locations none -no-obsolete)
    set_target_properties(${program} PROPERTIES
        ENGLISH_CATALOGUE ${catalogue}
        ENGLISH_CATALOGUE_COMPILED ${compiled}
        ENGLISH_CATALOGUE_SOURCES "${arg_SOURCES}")
endfunction()

# Fails when a text of the sources has no finished translation, when the catalogue holds a
# text the sources no longer have, or when a translation drops or adds a placeholder.
function(english_catalogue_test program)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    get_target_property(catalogue ${program} ENGLISH_CATALOGUE)
    get_target_property(sources ${program} ENGLISH_CATALOGUE_SOURCES)
    add_test(NAME ${program}_catalogue COMMAND Python3::Interpreter ${ENGLISH_CATALOGUE_CHECK}
        $<TARGET_FILE:Qt6::lupdate> ${catalogue} ${sources})
endfunction()
