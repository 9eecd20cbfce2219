# Every program speaks Czech from its sources and English from translations/<program>_en.ts.
# english_catalogue(program SOURCES file...) compiles the catalogue beside the program, where
# the program and its tests look for it, and adds <program>_lupdate, which brings the catalogue
# up to date with the sources. english_catalogue_test(program) checks it as a test.
# The texts of the layers every program shares (the file errors, the application object's) are
# translated once, in SHARED_CATALOGUE, which goes into every program's compiled catalogue.

set(ENGLISH_CATALOGUE_CHECK ${CMAKE_CURRENT_LIST_DIR}/checkcatalogue.py)
set(SHARED_CATALOGUE ${PROJECT_SOURCE_DIR}/common/translations/shared_en.ts)
set(SHARED_CATALOGUE_SOURCES ${PROJECT_SOURCE_DIR}/common/fileerrortext.cpp
    ${PROJECT_SOURCE_DIR}/widgets/application.cpp ${PROJECT_SOURCE_DIR}/widgets/guard.cpp)

# With EMBEDDED the compiled catalogue also goes into the program, which falls back on it when it
# cannot open the file: a program that ran out of file descriptors still speaks the user's
# language.
function(english_catalogue program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "EMBEDDED" "" "SOURCES")
    set(catalogue ${CMAKE_CURRENT_SOURCE_DIR}/translations/${program}_en.ts)
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set(compiled ${CMAKE_BINARY_DIR}/bin/${program}_en.qm)
    add_custom_command(OUTPUT ${compiled}
        COMMAND Qt6::lrelease -silent ${catalogue} ${SHARED_CATALOGUE} -qm ${compiled}
        DEPENDS ${catalogue} ${SHARED_CATALOGUE} VERBATIM)
    add_custom_target(${program}_lrelease DEPENDS ${compiled})
    add_dependencies(${program} ${program}_lrelease)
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

# The shared catalogue's own update target and check.
function(shared_catalogue)
    add_custom_target(shared_lupdate COMMAND Qt6::lupdate -locations none -no-obsolete
        ${SHARED_CATALOGUE_SOURCES} -ts ${SHARED_CATALOGUE} VERBATIM)
endfunction()

function(shared_catalogue_test)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME shared_catalogue COMMAND Python3::Interpreter ${ENGLISH_CATALOGUE_CHECK}
        $<TARGET_FILE:Qt6::lupdate> ${SHARED_CATALOGUE} ${SHARED_CATALOGUE_SOURCES})
endfunction()
