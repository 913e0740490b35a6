// The sections of an input file of the EPA SWMM 5 model as its own reader splits them: a line
// "[NAME]" opens a section (any case), ";" starts a comment, fields are separated by blanks
// or tabs and a field in double quotes may hold blanks ("" is an empty field). Lines end in
// LF or CR LF; the text is UTF-8, or Windows-1252 when it is not valid UTF-8.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cauzal {

struct LineaInp {
  int numero = 0;  // of the file, from 1
  std::vector<std::string> campos;
};

struct SeccionInp {
  int numero = 0;  // line of the heading
  std::vector<LineaInp> lineas;  // with at least one field
};

struct ArchivoInp {
  std::map<std::string, SeccionInp> secciones;  // by name in capitals, without brackets
  std::vector<std::string> titulo;  // the non-empty lines of [TITLE], whole

  const SeccionInp* Seccion(const std::string& nombre) const;
  const std::vector<LineaInp>& Lineas(const std::string& nombre) const;
};

// The file's sections, or nothing with `error` set when it is not a model input file: it
// holds a NUL byte, data before the first section, or none of the network's sections
// ([JUNCTIONS], [OUTFALLS], [STORAGE], [DIVIDERS], [CONDUITS]).
std::optional<ArchivoInp> LeerArchivoInp(const std::string& bytes, std::string& error);

}  // namespace cauzal
