# Compiles one #include line with the include folders of one target and checks
# that the compiler accepts it (EXPECT=pass) or refuses it (EXPECT=fail).
#   cmake -DCOMPILER=... -DINCLUDES=a|b|c -DHEADER=<board/BoardScript.h> -DEXPECT=fail -DWORK=dir -P check_include.cmake
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(folder ${folders})
  list(APPEND flags -I${folder})
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" probe)
file(WRITE ${WORK}/${probe}.cpp "#include ${HEADER}\n")
execute_process(COMMAND ${COMPILER} ${flags} ${WORK}/${probe}.cpp
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "pass" AND NOT status EQUAL 0)
  message(FATAL_ERROR "#include ${HEADER} should build here but does not:\n${output}")
elseif(EXPECT STREQUAL "fail")
  if(status EQUAL 0)
    message(FATAL_ERROR "#include ${HEADER} builds where the layers forbid it")
  endif()
  # Refused for the right reason: the header is not there, or it is a stand-in.
  if(NOT output MATCHES "No such file or directory|included outside its layer")
    message(FATAL_ERROR "#include ${HEADER} failed for another reason:\n${output}")
  endif()
endif()
message(STATUS "#include ${HEADER}: ${EXPECT}ed as expected\n${output}")
