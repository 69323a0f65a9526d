# cmake -DIN=file -DOUT=file.gz -P gzip.cmake: OUT is IN compressed as
# Debian wants man pages and changelogs, at the highest level and without
# the name and time stamp that would make two builds differ.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
