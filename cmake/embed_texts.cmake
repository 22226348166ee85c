# cmake -DOUT=<file.cpp> -DFILES=<a.txt;b.txt> -P embed_texts.cmake
# Writes a source defining embeddedText(name): the text of <name>.txt, built into the program.
set(body "// Generated from data/help/ by cmake/embed_texts.cmake.\n#include \"shell/help_texts.h\"\n\nnamespace vexa {\n\nstd::string_view embeddedText(std::string_view name) {\n")
foreach(f IN LISTS FILES)
  get_filename_component(name ${f} NAME_WE)
  file(READ ${f} text)
  string(APPEND body "  if (name == \"${name}\")\n    return R\"vexatext(${text})vexatext\";\n")
endforeach()
string(APPEND body "  return {};\n}\n\n}  // namespace vexa\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
