# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=symbol -P embed_text.cmake
# Writes a C++ source that holds the text of INPUT as `const char* const NAME` in namespace
# liftshot::embedded (an empty text when INPUT does not exist).
set(text "")
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" text)
endif()
set(delimiter "liftshot_embed")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter ${delimiter}")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT} by cmake/embed_text.cmake.\nnamespace liftshot::embedded {\nextern const char* const ${NAME};\nconst char* const ${NAME} = R\"${delimiter}(${text})${delimiter}\";\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
