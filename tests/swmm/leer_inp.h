// A reader of the model's input files as the tests need it: sections by name, each a list
// of lines split into words, comments (from ";") and blank lines dropped; [TITLE] keeps
// its lines whole.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cauzal::prueba {

struct ArchivoInp {
  std::map<std::string, std::vector<std::vector<std::string>>> secciones;
  std::vector<std::string> titulo;
  std::vector<std::string> errores;  // lines outside any section, unknown forms

  const std::vector<std::vector<std::string>>& operator[](const std::string& s) const {
    static const std::vector<std::vector<std::string>> vacia;
    auto it = secciones.find(s);
    return it == secciones.end() ? vacia : it->second;
  }
};

// `texto` with LF or CR LF line ends.
inline ArchivoInp LeerInp(const std::string& texto) {
  ArchivoInp r;
  std::istringstream in(texto);
  std::string linea, seccion;
  while (std::getline(in, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (!linea.empty() && linea[0] == '[') {
      seccion = linea.substr(1, linea.find(']') - 1);
      r.secciones[seccion];
      continue;
    }
    if (linea.rfind(";;", 0) == 0) continue;
    if (seccion == "TITLE") {
      if (!linea.empty()) r.titulo.push_back(linea);
      continue;
    }
    std::string datos = linea.substr(0, linea.find(';'));
    std::istringstream palabras(datos);
    std::vector<std::string> campos;
    for (std::string w; palabras >> w;) campos.push_back(w == "\"\"" ? "" : w);
    if (campos.empty()) continue;
    if (seccion.empty()) r.errores.push_back(linea);
    else r.secciones[seccion].push_back(campos);
  }
  return r;
}

}  // namespace cauzal::prueba
