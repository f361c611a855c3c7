# Run after a test program is built: lists its tests and writes one CTest
# test per test suite, each running the whole suite in one process through
# run-suite. Tests matching EXCLUDE run elsewhere (on the X screen) and are
# left out here.
# In: PROGRAM, NAME, RUNNER, OUTPUT, EXCLUDE (gtest filter, may be empty),
#     TIMEOUT (seconds per suite).
set(filter "*")
if(EXCLUDE)
    set(filter "*-${EXCLUDE}")
endif()
execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${filter}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${errors}\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(suite "")
set(count 0)
macro(flush_suite)
    if(suite AND count GREATER 0)
        string(APPEND content
            "add_test([==[${NAME}/${suite}]==] \"${RUNNER}\" \"${PROGRAM}\" [==[${suite}.*]==] [==[${negative}]==])\n"
            "set_tests_properties([==[${NAME}/${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT} COST ${count} LABELS ${NAME})\n")
    endif()
endmacro()
if(EXCLUDE)
    set(negative ":${EXCLUDE}")
else()
    set(negative "")
endif()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        flush_suite()
        set(suite "${CMAKE_MATCH_1}")
        set(count 0)
    elseif(line MATCHES "^  [^ ]")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
flush_suite()
file(WRITE "${OUTPUT}" "${content}")
