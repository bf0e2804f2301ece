# Writes the list of names QuonrsIds.h defines as C++ table rows {"NAME", NAME}: the test takes each
# value from the header through the compiler, as the program's code does, and the name from here.
# Usage: cmake -DHEADER=<QuonrsIds.h> -DOUT=<table.inc> -P IdsTable.cmake
file(STRINGS ${HEADER} lines REGEX "^#define ID[A-Z]*_[A-Z0-9_]+ +[0-9]+( |$)")
set(out "// Generated from QuonrsIds.h by IdsTable.cmake.\n")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^#define ([A-Z0-9_]+) .*" "\\1" name "${line}")
  string(APPEND out "{\"${name}\", ${name}},\n")
endforeach()
file(WRITE ${OUT} "${out}")
