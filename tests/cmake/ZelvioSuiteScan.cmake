# Run after a test program is built: lists its tests and writes one CTest
# test per test suite, each running the whole suite in one process through
# run-suite. Tests matching EXCLUDE run elsewhere (on the X screen) and are
# left out here. With FILTER, only the tests it matches are listed, and each
# suite's test names them one by one.
# In: PROGRAM, NAME, RUNNER, OUTPUT, EXCLUDE (gtest filter, may be empty),
#     FILTER (gtest filter, may be empty), TIMEOUT (seconds per suite).
set(filter "*")
if(FILTER)
    set(filter "${FILTER}")
endif()
if(EXCLUDE)
    set(filter "${filter}-${EXCLUDE}")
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
set(names "")
macro(flush_suite)
    if(suite AND count GREATER 0)
        set(positive "${suite}.*")
        if(FILTER)
            set(positive "${names}")
        endif()
        string(APPEND content
            "add_test([==[${NAME}/${suite}]==] \"${RUNNER}\" \"${PROGRAM}\" [==[${positive}]==] [==[${negative}]==])\n"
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
        set(names "")
    elseif(line MATCHES "^  ([^ ]+)")
        set(test "${CMAKE_MATCH_1}")
        # Disabled tests run only when asked for by name.
        if(NOT test MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
            math(EXPR count "${count} + 1")
            if(names)
                string(APPEND names ":")
            endif()
            string(APPEND names "${suite}.${test}")
        endif()
    endif()
endforeach()
flush_suite()
file(WRITE "${OUTPUT}" "${content}")
