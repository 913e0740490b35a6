/*
 * Splits the text of a SWMM input file into named sections of numbered lines, each line cut into
 * fields. LeerArchivoInp refuses binary input and converts text that is not valid UTF-8 from
 * Windows-1252. It cuts lines at LF, drops a trailing CR, and files each line under the section
 * opened by the last bracketed heading. Lines of [TITLE] are kept whole rather than split into
 * fields. Lineas gives callers an empty list for an absent section, so they can loop without
 * checking.
 */
#include "swmm/lector_inp.h"

#include "import/texto_delimitado.h"
#include "model/texto.h"

namespace cauzal {
namespace {

// The fields of a line up to its comment.
std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> campos;
  std::size_t i = 0;
  while (i < linea.size()) {
    const char c = linea[i];
    // Outside quotes, ';' ends the line's data.
    if (c == ';') break;
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    std::string campo;
    // A quoted field runs to the next quote, blanks and ';' included; an unclosed quote runs to
    // the line's end. "" gives an empty field, and text right after the closing quote starts a new
    // field.
    if (c == '"') {
      const std::size_t fin = linea.find('"', i + 1);
      const std::size_t hasta = fin == std::string::npos ? linea.size() : fin;
      campo = linea.substr(i + 1, hasta - i - 1);
      i = hasta + 1;
    } else {
      // Stops at ';' too, so "J1;note" gives only "J1".
      while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t' && linea[i] != ';')
        campo += linea[i++];
    }
    campos.push_back(campo);
  }
  return campos;
}

constexpr const char* kSeccionesDeRed[] = {"JUNCTIONS", "OUTFALLS", "STORAGE", "DIVIDERS",
                                            "CONDUITS"};

}  // namespace

const SeccionInp* ArchivoInp::Seccion(const std::string& nombre) const {
  auto it = secciones.find(nombre);
  return it == secciones.end() ? nullptr : &it->second;
}

const std::vector<LineaInp>& ArchivoInp::Lineas(const std::string& nombre) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<LineaInp> vacias;
  const SeccionInp* s = Seccion(nombre);
  return s ? s->lineas : vacias;
}

std::optional<ArchivoInp> LeerArchivoInp(const std::string& bytes, std::string& error) {
  const char* kNoEs = "no es un archivo de entrada de SWMM 5";
  if (bytes.find('\0') != std::string::npos) {
    error = std::string(kNoEs) + " (es un archivo binario)";
    return std::nullopt;
  }
  const std::string texto = EsUtf8Valido(bytes) ? bytes : Cp1252AUtf8(bytes);
  ArchivoInp r;
  SeccionInp* actual = nullptr;
  std::string nombreActual;
  int numero = 0;
  // A last line without LF is still read; a final LF adds no empty line, because inicio then
  // reaches the end.
  for (std::size_t inicio = 0; inicio < texto.size();) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    inicio = fin + 1;
    ++numero;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const std::string recortada = Recortar(linea);
    if (!recortada.empty() && recortada[0] == '[') {
      const std::size_t cierre = recortada.find(']');
      // The name is the trimmed, capitalized text between '[' and the first ']', or the rest of
      // the line when ']' is missing; text after ']' is ignored. A repeated heading appends to the
      // same section, and numero keeps the first heading's line.
      nombreActual = Mayusculas(Recortar(recortada.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1)));
      actual = &r.secciones[nombreActual];
      if (actual->numero == 0) actual->numero = numero;
      continue;
    }
    if (nombreActual == "TITLE") {
      // Lines starting ";;" are skipped; the other lines are kept whole, comments included.
      if (!recortada.empty() && recortada.rfind(";;", 0) != 0) r.titulo.push_back(recortada);
      continue;
    }
    std::vector<std::string> campos = Campos(linea);
    // Blank and comment-only lines are skipped anywhere, even before the first heading.
    if (campos.empty()) continue;
    if (!actual) {
      error = std::string(kNoEs) + ": la línea " + std::to_string(numero) +
              " tiene datos antes de la primera sección";
      return std::nullopt;
    }
    actual->lineas.push_back({numero, std::move(campos)});
  }
  bool deRed = false;
  // A network heading with no lines still counts.
  for (const char* s : kSeccionesDeRed) deRed = deRed || r.Seccion(s);
  if (!deRed) {
    error = std::string(kNoEs) + ": no tiene ninguna de las secciones de la red ([JUNCTIONS], "
            "[OUTFALLS], [STORAGE], [DIVIDERS], [CONDUITS])";
    return std::nullopt;
  }
  return r;
}

}  // namespace cauzal
