/*
 * Turns the records that LeerRegistros gives into a replacement chamber or segment table and wraps
 * it in one undoable compound command. PrepararCamaras and PrepararTramos each return an
 * ImportacionPreparada: either error is set and the file is refused, or despues holds the new
 * table. Numeric fields go through Numero, which refuses values a float cannot hold and notes,
 * through AnotarLectura, fields whose text does not show the value stored; TextoLecturasDistintas
 * later turns those notes into the notice. ComandoImportacion takes the prepared state only after
 * it has been checked.
 */
#include "import/importar_tablas.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "drawing/geometria_plano.h"
#include "edit/comandos_plano.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

// The header trimmed of its blanks, used to name the field in messages.
std::string Campo(const DefinicionImportacion& d, int k) {
  return Recortar(d.campos[static_cast<std::size_t>(k - 1)].encabezado);
}

std::string EnLinea(const RegistroImportado& r, const DefinicionImportacion& d, int k) {
  return "Línea " + std::to_string(r.linea) + ", campo " + Campo(d, k) + ": ";
}

// The text the file shows for field k: the whole one when the width cut it.
const std::string& Mostrado(const RegistroImportado& r, int k) {
  for (const auto& [c, t] : r.cortados)
    if (c == k) return t;
  return r.campos[static_cast<std::size_t>(k - 1)];
}

// Every call is counted, but the post-increment stores only the first kLecturasMostradas (3); the
// fourth call finds 3 < 3 false.
void AnotarLectura(ImportacionPreparada& p, const RegistroImportado& r, int k, float valor) {
  if (p.lecturasDistintas++ < kLecturasMostradas)
    p.primerasLecturas.push_back({r.linea, k, Mostrado(r, k), valor});
}

// The number of field k, or an error naming the line and field when no single-precision
// cell can hold it. A field that does not show the value it gives is noted.
bool Numero(const RegistroImportado& r, const DefinicionImportacion& d, int k, float& valor,
            ImportacionPreparada& p) {
  const std::string& t = r.campos[static_cast<std::size_t>(k - 1)];
  const bool coma = d.opciones.comaDecimal;
  LecturaNumero l = LeerNumeroDeCampo(t, coma);
  // The range check runs on the double before the cast: "1e39" is beyond FLT_MAX and refuses the
  // whole file.
  if (!std::isfinite(l.valor) || std::fabs(l.valor) > static_cast<double>(FLT_MAX)) {
    p.error = EnLinea(r, d, k) + "el valor " + t + " está fuera de rango";
    return false;
  }
  valor = static_cast<float>(l.valor);
  bool muestra = l.completa;
  // A different address means the width cut the field, so the whole text is read again; "1200.5"
  // cut to "1200." stores 1200 while the whole text gives 1200.5, so it is noted.
  if (const std::string& entero = Mostrado(r, k); muestra && &entero != &t) {
    LecturaNumero e = LeerNumeroDeCampo(entero, coma);
    muestra = e.completa && std::fabs(e.valor) <= static_cast<double>(FLT_MAX) &&
              static_cast<float>(e.valor) == valor;
  }
  if (!muestra) AnotarLectura(p, r, k, valor);
  return true;
}

std::string DemasiadosRegistros(const char* que) {
  return std::string("El archivo tiene más de ") + std::to_string(kMaxFilas) + " " + que +
         "; un proyecto admite hasta " + std::to_string(kMaxFilas) + ".";
}

// The "Inicial" words: S, SI, SÍ are 1, N and NO are 0 (`t` trimmed, in capitals).
std::optional<float> PalabraInicial(const std::string& t) {
  if (t == "S" || t == "SI" || t == "SÍ") return 1.0f;
  if (t == "N" || t == "NO") return 0.0f;
  return std::nullopt;
}

}  // namespace

// Any text that is not one of the words is read as a number, and anything other than 0 is 1: "2"
// gives 1 and "0,0" with the decimal comma gives 0.
float ValorInicial(const std::string& texto, bool comaDecimal) {
  const std::string t = Mayusculas(Recortar(texto));
  if (std::optional<float> v = PalabraInicial(t)) return *v;
  return NumeroDeCampo(t, comaDecimal) != 0 ? 1.0f : 0.0f;
}

bool InicialReconocido(const std::string& texto, bool comaDecimal) {
  const std::string t = Mayusculas(Recortar(texto));
  return PalabraInicial(t) || LeerNumeroDeCampo(t, comaDecimal).completa;
}

std::string TextoLecturasDistintas(const ImportacionPreparada& p, bool comaDecimal) {
  const int n = p.lecturasDistintas;
  if (n == 0) return {};
  std::string r = std::to_string(n) + (n == 1 ? " campo se leyó" : " campos se leyeron") +
                  " como otro valor: ";
  for (std::size_t i = 0; i < p.primerasLecturas.size(); ++i) {
    const LecturaDistinta& l = p.primerasLecturas[i];
    // A long field (a whole line when the separator is not the file's) is named by its start.
    constexpr std::size_t kLargo = 20;
    std::string texto = CortarCaracteres(l.texto, kLargo);
    if (texto.size() < l.texto.size()) texto += "…";
    if (i > 0) r += ", ";
    r += "línea " + std::to_string(l.linea) + " campo " + std::to_string(l.campo) + " («" + texto +
         "» como " + TextoRegional(double{l.valor}, comaDecimal ? ',' : '.') + ")";
  }
  // n counts every field read as another value, while the list holds at most three, so the
  // trailing ", …" tells the user there are more.
  if (n > static_cast<int>(p.primerasLecturas.size())) r += ", …";
  return r;
}

ImportacionPreparada PrepararCamaras(const Proyecto& p, const DefinicionImportacion& d,
                                     const std::vector<RegistroImportado>& registros) {
  ImportacionPreparada r;
  r.registros = static_cast<int>(registros.size());
  // Refused before the table is sized, so an oversized file allocates nothing.
  if (r.registros > kMaxFilas) {
    r.error = DemasiadosRegistros("cámaras");
    return r;
  }
  ReemplazarTablas::Estado& e = r.despues;
  e.camaras = Tabla(camara::kColumnas);
  e.camaras.Redimensionar(r.registros);
  e.nombres.reserve(registros.size());
  // Maps a label to its 1-based row; it serves both the duplicate check and the re-joining of
  // segments below.
  std::unordered_map<std::string, int> fila;  // label -> first row
  fila.reserve(registros.size() * 2);
  for (int i = 1; i <= r.registros; ++i) {
    const RegistroImportado& reg = registros[static_cast<std::size_t>(i - 1)];
    const std::string& etiqueta = reg.campos[0];
    // A label's own problem is reported before any duplicate check.
    if (std::string problema = ErrorEtiquetaCamara(etiqueta); !problema.empty()) {
      r.error = EnLinea(reg, d, 1) + problema;
      return r;
    }
    // Duplicates are found after the cut to width: "CAM-000001A" and "CAM-000001B" at width 10 are
    // both "CAM-000001", and the message names both lines.
    auto [it, nueva] = fila.emplace(etiqueta, i);
    if (!nueva) {
      const RegistroImportado& otra = registros[static_cast<std::size_t>(it->second - 1)];
      r.error = "Las líneas " + std::to_string(otra.linea) + " y " + std::to_string(reg.linea) +
                " dan a dos cámaras la misma numeración \"" + etiqueta + "\" (la numeración se corta a " +
                std::to_string(d.campos[0].ancho) + " caracteres).";
      return r;
    }
    e.nombres.push_back(etiqueta);
    e.camaras(i, camara::k01Numero) = ValorNumerico(etiqueta, '.', ',');
    // The first number out of range returns with the table half filled; the caller refuses the
    // file on the error, so that table is never used.
    for (int k = 2; k <= 7 && k <= d.Campos(); ++k)
      if (!Numero(reg, d, k, e.camaras(i, k), r)) return r;
  }
  // The segments name their chambers by row: they keep the chamber of the same label.
  e.tramos = p.TablaTramos;
  // Each segment end holds a chamber row. The row is truncated to an integer, its old label is
  // looked up among the new rows, and the end gets the new row or 0.
  for (int t = 1; t <= e.tramos.Filas(); ++t) {
    bool cambia = false, sinCamara = false;
    for (int col : {1, 2}) {
      float& celda = e.tramos(t, col);
      int antes = static_cast<int>(celda);
      int despues = 0;
      // An end with no chamber (0) stays 0 and is no change; a row beyond the old chambers becomes
      // 0 and counts as a change, but not as one left without a chamber.
      if (antes >= 1 && antes <= p.NumCamaras()) {
        auto it = fila.find(p.Nombre(antes));
        if (it != fila.end()) despues = it->second;
        else sinCamara = true;
      }
      if (despues != antes) cambia = true;
      celda = static_cast<float>(despues);
    }
    if (cambia) ++r.tramosAfectados;
    if (sinCamara) ++r.tramosSinCamara;
  }
  return r;
}

ImportacionPreparada PrepararTramos(const Proyecto& p, const DefinicionImportacion& d,
                                    const std::vector<RegistroImportado>& registros) {
  ImportacionPreparada r;
  r.registros = static_cast<int>(registros.size());
  if (r.registros > kMaxFilas) {
    r.error = DemasiadosRegistros("tramos");
    return r;
  }
  std::unordered_map<std::string, int> fila;  // BuscarCamara: the first row of a label
  fila.reserve(static_cast<std::size_t>(p.NumCamaras()) * 2);
  // Filling from the last row upward lets lower rows overwrite, so each label maps to its first
  // row.
  for (int i = p.NumCamaras(); i >= 1; --i) fila[p.Nombre(i)] = i;

  ReemplazarTablas::Estado& e = r.despues;
  e.tramos = Tabla(p.TablaTramos.Columnas());
  e.tramos.Redimensionar(r.registros);
  std::string faltante;
  int faltan = 0;
  for (int i = 1; i <= r.registros; ++i) {
    const RegistroImportado& reg = registros[static_cast<std::size_t>(i - 1)];
    // Missing chambers do not stop the loop: the first one is kept and the rest are counted. A
    // number out of range still returns at once with its own message.
    for (int k = 1; k <= d.Campos(); ++k) {
      const std::string& t = reg.campos[static_cast<std::size_t>(k - 1)];
      if (k <= 2) {
        auto it = fila.find(t);
        if (it == fila.end()) {
          if (faltan++ == 0)
            faltante = EnLinea(reg, d, k) + (t.empty() ? std::string("falta la cámara")
                                                       : "no existe la cámara " + t);
          // The cell stays 0; the whole import is refused once the loop ends.
          continue;
        }
        e.tramos(i, k) = static_cast<float>(it->second);
      } else if (k == 3) {
        const bool coma = d.opciones.comaDecimal;
        e.tramos(i, k) = ValorInicial(t, coma);
        const std::string& entero = Mostrado(reg, k);
        // Noted when the whole text is not a recognised form, or reads differently from the cut
        // text: "x" stores 0 and is noted.
        if (!InicialReconocido(entero, coma) || ValorInicial(entero, coma) != e.tramos(i, k))
          AnotarLectura(r, reg, k, e.tramos(i, k));
      } else if (!Numero(reg, d, k, e.tramos(i, k), r)) {
        return r;
      }
    }
  }
  if (faltan > 0) {
    r.error = "Algunos tramos contienen referencias a cámaras que no existen\n\n" + faltante;
    if (faltan > 1) r.error += "\n(" + std::to_string(faltan) + " referencias en total)";
  }
  return r;
}

std::unique_ptr<Comando> ComandoImportacion(const Proyecto& p, TablaImportada t,
                                            ImportacionPreparada preparada) {
  const bool camaras = t == TablaImportada::Camaras;
  auto paso = std::make_unique<Compuesto>(camaras ? "Importar Cámaras" : "Importar Tramos");
  // The extents the plan gets, from the chambers the project has after the import.
  const Tabla& nuevas = camaras ? preparada.despues.camaras : p.TablaCamaras;
  const bool ajustar = nuevas.Filas() > 0;
  OpcionesPlano o = OpcionesPlanoDe(p);
  if (ajustar) {
    const LimitesPlano l = LimitesConMargen(nuevas);
    o.xmin = l.xmin;
    o.xmax = l.xmax;
    o.ymin = l.ymin;
    o.ymax = l.ymax;
  }
  // The table is replaced before the plan is fitted, inside one compound command, so a single undo
  // restores both.
  paso->Agregar(std::make_unique<ReemplazarTablas>("", p, std::move(preparada.despues), camaras,
                                                   true, false));
  if (ajustar) paso->Agregar(std::make_unique<CambiarPlano>("Ajustar Plano", p, o));
  return paso;
}

}  // namespace cauzal
