# Fails when a translatable text of the sources has no finished English translation in the
# catalogue, or the catalogue still holds a text that the sources no longer have. lupdate
# brings a copy of the catalogue up to date with the sources; what it marks is what is missing.
#   cmake -DLUPDATE=lupdate -DCATALOGUE=testrunner_en.ts -DSOURCES="a.cpp|b.ui" -DWORK=dir -P checkcatalogue.cmake
string(REPLACE "|" ";" sources "${SOURCES}")
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/catalogue.ts")
file(COPY_FILE "${CATALOGUE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" -silent -locations none ${sources} -ts "${copy}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()
file(STRINGS "${copy}" marked REGEX "type=\"(unfinished|vanished|obsolete)\"|<translation></translation>|<translation/>")
list(LENGTH marked count)
if(count GREATER 0)
    list(JOIN marked "\n" lines)
    message(FATAL_ERROR "${count} text(s) of the English catalogue are not finished or no longer "
                        "used:\n${lines}\nRun `cmake --build build --target testrunner_lupdate` "
                        "and finish them in ${CATALOGUE}.")
endif()
message(STATUS "every translatable text has a finished English translation")
