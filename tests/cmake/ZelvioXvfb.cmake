# Finds what the tests that need an X screen run with: Xvfb, xauth and
# mcookie on PATH, behind tests/cmake/on-x-screen. Searched on every configure
# and on PATH alone, so the check below sees the machine as it is now. Under
# CI=true a missing one stops the configure: without it every client test
# would go unregistered and CI green.
# Out: ZELVIO_CI (CI=true in the environment), ZELVIO_ON_X_SCREEN (empty when
# a program is missing).
if("$ENV{CI}" STREQUAL "true")
    set(ZELVIO_CI TRUE)
else()
    set(ZELVIO_CI FALSE)
endif()
set(ZELVIO_ON_X_SCREEN "")
set(missing "")
foreach(program Xvfb xauth mcookie)
    find_program(ZELVIO_FOUND_${program} ${program} NO_CACHE NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH
                 NO_CMAKE_SYSTEM_PATH)
    if(NOT ZELVIO_FOUND_${program})
        list(APPEND missing ${program})
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    if(ZELVIO_CI)
        message(FATAL_ERROR "${missing} not on PATH: under CI=true the tests that need an X screen "
                            "(the client tests) must run. Install the xvfb and xauth packages (scripts/install-deps does).")
    endif()
    message(WARNING "${missing} not on PATH: the tests that need an X screen are not registered.")
else()
    set(ZELVIO_ON_X_SCREEN ${CMAKE_CURRENT_LIST_DIR}/on-x-screen)
endif()
