/*
 * Writes a project's general data as "clave = valor" text and applies such a text back through the
 * general-data dialog's boxes. One key list per variant (Claves) drives both directions, and each
 * entry ties a key to a caption, the box holding it, an index within that box and the kind of
 * value it takes. ArchivoGenerales reads each box with Valor and writes it out.
 * LeerArchivoGenerales parses the lines, stores each with Poner on a copy of the boxes opened on
 * the project, and runs the dialog's validation. Only when that passes does it build the dialog's
 * command; on failure it replays the lines, leaving one out at a time, to find the line the
 * message belongs to.
 */
#include "edit/generales_texto.h"

#include <optional>
#include <set>

#include "edit/datos_dialogos.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

// The file's numbers have a period whatever the user's locale; the boxes are filled with
// the canonical text of the number read, so the thousands separator never takes part.
const Separadores kPunto{'.', ','};

// How Poner checks a value: Numero must read as a number, Formula must be one of three names or
// empty, SiNo must be si or no, and Texto is taken as typed.
enum class Tipo { Numero, Texto, Formula, SiNo };

// Where a key lives in the dialog's boxes.
enum class Caja { Criterio, Fondo, Titulo, Subtitulo, Imagen, Acumular, Mayoracion };

// One key of the file; `indice` is the position inside the box array for Criterio, Fondo and
// Mayoracion keys, and 0 for the single boxes.
struct Clave {
  const char* nombre;
  const char* rotulo;  // the dialog's caption; "" for the minimum diameter (unit by setting)
  Caja caja;
  int indice;
  Tipo tipo;
};

// Each variant's list is built once, in function-local statics, as title and subtitle, then the
// variant's own keys, then the shared tail. Several key names occur in both lists but index the
// gp:: or gs:: constants of their own variant.
const std::vector<Clave>& Claves(Variante v) {
  namespace gp = generales_pluvial;
  namespace gs = generales_sanitario;
  static const std::vector<Clave> cabeza = {
      {"titulo", "Título", Caja::Titulo, 0, Tipo::Texto},
      {"subtitulo", "Subtítulo", Caja::Subtitulo, 0, Tipo::Texto},
  };
  static const std::vector<Clave> pie = {
      {"acumular_caudales", "Acumular caudales antes de aplicar Qd >= 1.5 LPS (si/no)", Caja::Acumular, 0,
       Tipo::SiNo},
      {"imagen_fondo", "Imagen de Fondo", Caja::Imagen, 0, Tipo::Texto},
      {"fondo_xi", "Xi", Caja::Fondo, 0, Tipo::Numero},
      {"fondo_yi", "Yi", Caja::Fondo, 1, Tipo::Numero},
      {"fondo_xf", "Xf", Caja::Fondo, 2, Tipo::Numero},
      {"fondo_yf", "Yf", Caja::Fondo, 3, Tipo::Numero},
  };
  // cabeza and pie are declared before pluvial and sanitario, so they are already initialized when
  // junto copies them.
  auto junto = [](std::vector<Clave> medio) {
    std::vector<Clave> r = cabeza;
    r.insert(r.end(), medio.begin(), medio.end());
    r.insert(r.end(), pie.begin(), pie.end());
    return r;
  };
  static const std::vector<Clave> pluvial = junto({
      {"coeficiente_impermeabilidad", "Coeficiente de Impermeabilidad", Caja::Criterio, gp::kImpermeabilidad,
       Tipo::Numero},
      {"profundidad_minima", "Profundidad Mínima [m]", Caja::Criterio, gp::kProfundidadMinima, Tipo::Numero},
      {"fuerza_arrastre_minima", "Fuerza de Arrastre Mínima (Tao) [Kg/m²]", Caja::Criterio, gp::kFuerzaArrastre,
       Tipo::Numero},
      {"velocidad_minima", "Velocidad Mínima [m/sg]", Caja::Criterio, gp::kVelocidadMinima, Tipo::Numero},
      {"velocidad_maxima", "Velocidad Máxima [m/sg]", Caja::Criterio, gp::kVelocidadMaxima, Tipo::Numero},
      {"profundidad_hidraulica_maxima", "Profundidad Hidráulica Máxima (q/Q)", Caja::Criterio, gp::kQSobreQ,
       Tipo::Numero},
      {"formula_tiempo_entrada", "Fórmula Tiempo de Entrada (FAA, KERBY o SCS)", Caja::Criterio, gp::kFormula,
       Tipo::Formula},
      {"coeficiente_retardo", "Coeficiente [m] de Retardo", Caja::Criterio, gp::kRetardo, Tipo::Numero},
      {"constante_velocidad_superficial", "Constante [a] de V Superficial", Caja::Criterio, gp::kConstanteA,
       Tipo::Numero},
      {"ancho_camara", "Ancho de la Cámara de Inspección [m]", Caja::Criterio, gp::kAnchoCamara, Tipo::Numero},
      {"caida_batea", "Caída Batea [m]", Caja::Criterio, gp::kCaidaBatea, Tipo::Numero},
      {"n_manning", "N de Manning", Caja::Criterio, gp::kManning, Tipo::Numero},
      {"diametro_minimo", "", Caja::Criterio, gp::kDiametroMinimo, Tipo::Numero},
      {"tc_minimo_inicial", "Tc mínimo tramo inicial (min)", Caja::Criterio, gp::kTcInicial, Tipo::Numero},
      {"tc_minimo_no_inicial", "Tc mínimo tramo no inicial (min)", Caja::Criterio, gp::kTcNoInicial,
       Tipo::Numero},
      {"tc_maximo", "Tc máximo (min)", Caja::Criterio, gp::kTcMaximo, Tipo::Numero},
      {"te_minimo", "Te mínimo (min)", Caja::Criterio, gp::kTeMinimo, Tipo::Numero},
  });
  static const std::vector<Clave> sanitario = junto({
      {"consumo_por_habitante", "Consumo medio diario por habitante [L/hab.dia]", Caja::Criterio, gs::kConsumo,
       Tipo::Numero},
      {"densidad_poblacion", "Densidad de Población [hab/Ha]", Caja::Criterio, gs::kDensidad, Tipo::Numero},
      {"coeficiente_retorno", "Coeficiente de retorno", Caja::Criterio, gs::kRetorno, Tipo::Numero},
      {"contribucion_industrial", "Contribución industrial [L/sg.Ha]", Caja::Criterio, gs::kIndustrial,
       Tipo::Numero},
      {"contribucion_comercial", "Contribución comercial [L/sg.Ha]", Caja::Criterio, gs::kComercial,
       Tipo::Numero},
      {"contribucion_institucional", "Contribución institucional [L/sg.Ha]", Caja::Criterio, gs::kInstitucional,
       Tipo::Numero},
      {"mayoracion_harmon", "Fórmula de mayoración caudal: Harmon (si/no)", Caja::Mayoracion, kHarmon,
       Tipo::SiNo},
      {"mayoracion_babbit", "Fórmula de mayoración caudal: Babbit (si/no)", Caja::Mayoracion, kBabbit,
       Tipo::SiNo},
      {"mayoracion_flores", "Fórmula de mayoración caudal: Flores (si/no)", Caja::Mayoracion, kFlores,
       Tipo::SiNo},
      {"mayoracion_los_angeles", "Fórmula de mayoración caudal: Los Angeles (si/no)", Caja::Mayoracion,
       kLosAngeles, Tipo::SiNo},
      {"mayoracion_tchobanoglous", "Fórmula de mayoración caudal: Tchobanoglous (si/no)", Caja::Mayoracion,
       kTchobanoglous, Tipo::SiNo},
      {"aporte_conexiones_erradas", "Aporte por conexiones erradas [L/sg.Ha]", Caja::Criterio, gs::kErradas,
       Tipo::Numero},
      {"aporte_infiltracion", "Aporte por infiltración [L/sg.Ha]", Caja::Criterio, gs::kInfiltracion,
       Tipo::Numero},
      {"profundidad_minima", "Profundidad Mínima [m]", Caja::Criterio, gs::kProfundidadMinima, Tipo::Numero},
      {"fuerza_arrastre_minima", "Fuerza de Arrastre Mínima (Tao) [Kg/m²]", Caja::Criterio, gs::kFuerzaArrastre,
       Tipo::Numero},
      {"velocidad_minima", "Velocidad Mínima [m/sg]", Caja::Criterio, gs::kVelocidadMinima, Tipo::Numero},
      {"profundidad_hidraulica_maxima", "Profundidad hidráulica máxima (q/Q)", Caja::Criterio, gs::kQSobreQ,
       Tipo::Numero},
      {"ancho_camara", "Ancho de la Cámara de Inspección [m]", Caja::Criterio, gs::kAnchoCamara, Tipo::Numero},
      {"caida_batea", "Caída Batea [m]", Caja::Criterio, gs::kCaidaBatea, Tipo::Numero},
      {"n_manning", "N de Manning", Caja::Criterio, gs::kManning, Tipo::Numero},
      {"diametro_minimo", "", Caja::Criterio, gs::kDiametroMinimo, Tipo::Numero},
  });
  // Any variant other than Pluvial gets the sanitary list.
  return v == Variante::Pluvial ? pluvial : sanitario;
}

// The box of a key as text ("si"/"no" for the check boxes).
std::string Valor(const FormularioGenerales& f, const Clave& c) {
  const auto siNo = [](bool b) { return std::string(b ? "si" : "no"); };
  // Criterio, Fondo and Mayoracion read their array at the key's indice; the other boxes are
  // single fields.
  switch (c.caja) {
    case Caja::Criterio: return f.criterios[static_cast<std::size_t>(c.indice)];
    case Caja::Fondo: return f.fondo[static_cast<std::size_t>(c.indice)];
    case Caja::Titulo: return f.titulo;
    case Caja::Subtitulo: return f.subtitulo;
    case Caja::Imagen: return f.imagen;
    case Caja::Acumular: return siNo(f.acumular);
    case Caja::Mayoracion: return siNo(f.formulas[static_cast<std::size_t>(c.indice)]);
  }
  // Reached only for a Caja value outside the enumerators.
  return {};
}

// Checks a value as its kind of box would take it and stores it; the reason otherwise.
std::optional<std::string> Poner(FormularioGenerales& f, const Clave& c, const std::string& valor) {
  // A Texto key stores the value as given; `marca` stays false unless a SiNo value says yes.
  std::string texto = valor;
  bool marca = false;
  switch (c.tipo) {
    case Tipo::Numero: {
      // LeerNumeroArchivo also takes an empty text and the file booleans; a box holds neither.
      std::optional<double> n =
          valor.empty() || valor.find('#') != std::string::npos ? std::nullopt : LeerNumeroArchivo(valor);
      // An empty value, or one containing '#', is refused here with the key's name.
      if (!n) return std::string(c.nombre) + " necesita un número con punto decimal: " + valor;
      // The box receives the number rewritten with a period by TextoRegional, not the text as
      // typed.
      texto = TextoRegional(*n, kPunto.decimal);
      break;
    }
    case Tipo::Formula:
      // What the dialog's button puts in the box; empty is left to the dialog's check.
      texto = Mayusculas(valor);
      if (!texto.empty() && texto != "FAA" && texto != "KERBY" && texto != "SCS")
        return std::string(c.nombre) + " debe ser FAA, KERBY o SCS: " + valor;
      break;
    case Tipo::SiNo:
      // Each of "si", "SI" and "SÍ" (after Mayusculas) checks the box; anything other than "no" is
      // refused.
      if (Mayusculas(valor) == "SI" || Mayusculas(valor) == "SÍ") marca = true;
      else if (Mayusculas(valor) != "NO") return std::string(c.nombre) + " debe ser si o no: " + valor;
      break;
    case Tipo::Texto: break;
  }
  // Storing happens only after the kind check, so a refused value leaves `f` untouched.
  switch (c.caja) {
    case Caja::Criterio: f.criterios[static_cast<std::size_t>(c.indice)] = texto; break;
    case Caja::Fondo: f.fondo[static_cast<std::size_t>(c.indice)] = texto; break;
    case Caja::Titulo: f.titulo = texto; break;
    case Caja::Subtitulo: f.subtitulo = texto; break;
    case Caja::Imagen: f.imagen = texto; break;
    // Check boxes take `marca`; `texto` is ignored for them.
    case Caja::Acumular: f.acumular = marca; break;
    case Caja::Mayoracion: f.formulas[static_cast<std::size_t>(c.indice)] = marca; break;
  }
  return std::nullopt;
}

// A key line kept for replay: its physical line number (1-based), the matching entry in Claves,
// and the trimmed text after '='.
struct LineaLeida {
  int numero;
  const Clave* clave;
  std::string valor;
};

}  // namespace

// Names come out in the order of Claves, the same order ArchivoGenerales writes them.
std::vector<std::string> ClavesGenerales(Variante v) {
  std::vector<std::string> r;
  for (const Clave& c : Claves(v)) r.emplace_back(c.nombre);
  return r;
}

std::string ArchivoGenerales(const Proyecto& p, bool diametrosEnMm) {
  // The boxes are opened with a period separator, so numbers come out the same on any locale.
  const FormularioGenerales f = FormularioDe(p, kPunto);
  std::string t = "# Datos Generales del Proyecto\n";
  for (const Clave& c : Claves(p.variante)) {
    // Only diametro_minimo has an empty caption; `diametrosEnMm` picks its unit text.
    const std::string rotulo =
        *c.rotulo ? c.rotulo : diametrosEnMm ? "Diámetro Mínimo (mm)" : "Diámetro Mínimo (pulg)";
    const std::string valor = Valor(f, c);
    // An empty box writes "clave =" with no trailing blank, e.g. "titulo =" for a project without
    // title.
    t += "# " + rotulo + "\n" + c.nombre + (valor.empty() ? " =" : " = " + valor) + "\n";
  }
  // The text is built in UTF-8 and converted to Windows-1252 and CR LF only at the end.
  return ConFinesDeLineaCrLf(Utf8ACp1252(t));
}

LecturaGenerales LeerArchivoGenerales(const Proyecto& p, std::string_view bytes,
                                      const std::string& rutaProyecto) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // With a UTF-8 byte-order mark, the bytes after it are taken as they are; without one, they are
  // read as Windows-1252 and converted.
  const std::string texto =
      EmpiezaCon(bytes, kBom) ? std::string(bytes.substr(kBom.size())) : Cp1252AUtf8(bytes);
  LecturaGenerales r;
  // Moves `r` out as the return value, so every use is a `return error(...)` that ends the call.
  auto error = [&r](int linea, std::string mensaje) {
    r.linea = linea;
    r.error = std::move(mensaje);
    return std::move(r);
  };

  std::vector<LineaLeida> lineas;
  std::set<std::string> vistas;
  int numero = 0;
  // A last line without '\n' is still read; a text ending in '\n' makes no extra empty line, since
  // `inicio` then equals the size.
  for (std::size_t inicio = 0; inicio < texto.size();) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    inicio = fin + 1;
    // Counted before any skipping, so blank and comment lines keep error numbers matching the
    // file's lines.
    ++numero;
    // Drops the CR of a CR LF ending before trimming.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    linea = Recortar(linea);
    if (linea.empty() || linea[0] == '#') continue;
    const std::size_t igual = linea.find('=');
    if (igual == std::string::npos) return error(numero, "se esperaba clave = valor: " + linea);
    // The key is the trimmed text before the first '='; the value keeps any later '=' signs.
    const std::string nombre = Recortar(std::string_view(linea).substr(0, igual));
    const Clave* clave = nullptr;
    for (const Clave& c : Claves(p.variante))
      if (nombre == c.nombre) clave = &c;
    if (!clave) return error(numero, "clave desconocida: " + nombre);
    // Checked after the unknown-key test, so a misspelt key is reported as unknown even when
    // repeated.
    if (!vistas.insert(nombre).second) return error(numero, "clave repetida: " + nombre);
    lineas.push_back({numero, clave, Recortar(std::string_view(linea).substr(igual + 1))});
  }

  // The dialog's boxes as opened on `p`; every replay starts from a fresh copy of them, so keys
  // left out keep the project's values.
  const FormularioGenerales abierto = FormularioDe(p, kPunto);
  // The boxes with every line but `salvo` (an index into `lineas`; none when out of range).
  auto formulario = [&](std::size_t salvo, std::string* mal, int* lineaMal) {
    FormularioGenerales f = abierto;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      if (i == salvo) continue;
      if (std::optional<std::string> e = Poner(f, *lineas[i].clave, lineas[i].valor)) {
        if (mal) *mal = *e, *lineaMal = lineas[i].numero;
        break;
      }
    }
    return f;
  };
  std::string mal;
  int lineaMal = 0;
  // Passing lineas.size() as `salvo` skips no line.
  const FormularioGenerales f = formulario(lineas.size(), &mal, &lineaMal);
  // A value refused by Poner is reported before any validation, with its own line.
  if (!mal.empty()) return error(lineaMal, mal);

  const std::optional<Mensaje> m = ValidarGenerales(p.variante, f, kPunto);
  if (m) {
    // The dialog's message names no box: the line is the last one without which the
    // message is another (or none). A message that stays whatever line is left out comes
    // from the project's own data.
    for (std::size_t i = lineas.size(); i-- > 0;) {
      const std::optional<Mensaje> sin = ValidarGenerales(p.variante, formulario(i, nullptr, nullptr), kPunto);
      if (!sin || sin->texto != m->texto) return error(lineas[i].numero, m->texto);
    }
    return error(0, m->texto);
  }
  // Built only from boxes that passed ValidarGenerales.
  r.comando = ComandoGenerales(p, f, kPunto, rutaProyecto);
  return r;
}

}  // namespace cauzal
