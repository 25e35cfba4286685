# Passes when the README holds the example program, byte for byte, as one ```cpp block.
#   cmake -DREADME=README.md -DEXAMPLE=tests/install/consumer/main.cpp -P readme_shows_example.cmake
file(READ "${README}" readme)
file(READ "${EXAMPLE}" example)
string(FIND "${readme}" "\n```cpp\n${example}```\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README} does not show ${EXAMPLE} as it is: copy the file into the "
    "README's ```cpp block of the library's example")
endif()
