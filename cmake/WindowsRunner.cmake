# The Windows flavour of the stand-in host and of the runner (hostrun.exe),
# built from the same sources as on Linux, and the test-only DLLs that the
# tests of the windows flavour load through it under Wine.
add_subdirectory(${CMAKE_SOURCE_DIR}/hostsim ${CMAKE_BINARY_DIR}/hostsim)
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/hostrun ${CMAKE_BINARY_DIR}/tools/hostrun)
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/runner ${CMAKE_BINARY_DIR}/tests/runner)
