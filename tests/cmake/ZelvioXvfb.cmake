# Finds xvfb-run on PATH for the tests that need an X screen. Searched on
# every configure and on PATH alone, so the check below sees the machine as
# it is now. Under CI=true a missing xvfb-run stops the configure: without it
# every client test would go unregistered and CI green.
# Out: ZELVIO_CI (CI=true in the environment), ZELVIO_XVFB_RUN.
if("$ENV{CI}" STREQUAL "true")
    set(ZELVIO_CI TRUE)
else()
    set(ZELVIO_CI FALSE)
endif()
unset(ZELVIO_XVFB_RUN CACHE)
find_program(ZELVIO_XVFB_RUN xvfb-run NO_CACHE NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH NO_CMAKE_SYSTEM_PATH)
if(NOT ZELVIO_XVFB_RUN)
    if(ZELVIO_CI)
        message(FATAL_ERROR "xvfb-run is not on PATH: under CI=true the tests that need an X screen "
                            "(the client tests) must run. Install the xvfb package (scripts/install-deps does).")
    endif()
    message(WARNING "xvfb-run is not on PATH: the tests that need an X screen are not registered.")
endif()
