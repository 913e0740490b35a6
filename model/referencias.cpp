#include "model/referencias.h"

#include <cmath>
#include <limits>

#include "model/archivos.h"
#include "model/numeros.h"
#include "model/registros.h"
#include "model/texto.h"

namespace cauzal {

std::vector<float> DiametrosIncorporados(bool milimetros) {
  if (milimetros)
    return {100,  150,  200,  250,  300,  400,  450,  500,  600,  700,  800,  900, 1000,
            1050, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 2000, 2200, 2400};
  return {4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 60, 64,
          68, 72, 80};
}

const char* ArchivoDiametros(bool milimetros) {
  return milimetros ? "DCOMERCM.DAT" : "DCOMERC.DAT";
}

std::vector<float> LeerRegistrosDiametros(const std::string& bytes) {
  constexpr std::size_t kRegistro = 6;
  auto registros = static_cast<std::size_t>(std::nearbyint(static_cast<double>(bytes.size()) / double{kRegistro}));
  std::vector<float> valores;
  valores.reserve(registros);
  for (std::size_t i = 0; i < registros; ++i)
    valores.push_back(static_cast<float>(NumeroInicial(bytes.substr(i * kRegistro, kRegistro))));
  return valores;
}

std::string EscribirRegistrosDiametros(const std::vector<float>& valores) {
  std::string bytes;
  for (float v : valores) {
    std::string texto = TextoRegistro(v);
    texto.resize(6, ' ');
    bytes += texto.substr(0, 6);
  }
  return bytes;
}

namespace {

// A value no design can use: not a positive number within single precision.
bool FueraDeRango(double v) { return !(v > 0 && v <= double{std::numeric_limits<float>::max()}); }

}  // namespace

std::optional<std::vector<float>> DiametrosDesdeRegistros(const std::string& bytes,
                                                          const char* nombre,
                                                          std::string& mensaje) {
  std::vector<float> lista = LeerRegistrosDiametros(bytes);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (FueraDeRango(double{lista[i]})) {
      mensaje = std::string("El Archivo ") + nombre + " está dañado: valor no válido \"" +
                Recortar(Cp1252AUtf8(bytes.substr(i * 6, 6))) + "\" en el registro " +
                std::to_string(i + 1);
      return std::nullopt;
    }
  }
  return lista;
}

std::optional<std::vector<float>> LeerDiametrosComerciales(const Carpetas& carpetas,
                                                           bool milimetros,
                                                           std::string& mensaje) {
  const char* nombre = ArchivoDiametros(milimetros);
  std::string ruta = carpetas.Buscar(nombre);
  std::string error;
  if (!ruta.empty()) {
    if (auto bytes = LeerArchivoCompleto(ruta, error))
      return DiametrosDesdeRegistros(*bytes, nombre, mensaje);
  }
  std::vector<float> lista = DiametrosIncorporados(milimetros);
  // Created so the user can find and edit the list; a failure only loses that convenience.
  EscribirArchivoAtomico(carpetas.Escritura() + nombre, EscribirRegistrosDiametros(lista), error);
  return lista;
}

namespace {

// "TABRELH.DAT": its first field, read as text and converted, 1 selects the 199-row table.
int ModoDeSelector(const std::optional<std::string>& selector) {
  if (!selector) return 0;
  std::string primera = Cp1252AUtf8(*selector);
  primera = primera.substr(0, primera.find_first_of(",\r\n"));
  return NumeroInicial(primera) == 1 ? 1 : 0;
}

// What the design needs of the relations: v/V and d/D positive, d/D at most 1 and rising
// with the row (a deeper flow in every later row); the keyed table's q/Q positive and
// rising up to its largest value (it may fall again just below the crown). A v/V of 0
// would let no slope reach the minimum velocity; a d/D above 1 has no section.
std::string ValidarRelaciones(const TablaRelaciones& t) {
  const auto& f = t.Filas;
  auto registro = [](std::size_t i) { return " en el registro " + std::to_string(i + 1); };
  std::size_t cumbre = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const float vV = f[i][0], dD = f[i][1], qQ = f[i][2];
    if (FueraDeRango(vV)) return "v/V no válido" + registro(i);
    if (FueraDeRango(dD) || dD > 1) return "d/D no válido" + registro(i);
    if (i > 0 && !(dD > f[i - 1][1])) return "d/D no creciente" + registro(i);
    if (t.Modo == 1) {
      if (FueraDeRango(qQ)) return "q/Q no válido" + registro(i);
      if (qQ > f[cumbre][2]) {
        if (cumbre + 1 != i) return "q/Q no creciente" + registro(i);
        cumbre = i;
      }
    }
  }
  return {};
}

}  // namespace

std::optional<TablaRelaciones> TablaRelacionesDesde(const std::optional<std::string>& selector,
                                                    const std::optional<std::string>& tabla,
                                                    std::string& mensaje) {
  TablaRelaciones t;
  t.Modo = ModoDeSelector(selector);
  const char* nombre = t.Modo == 1 ? "REL_HDC2.DAT" : "REL_HDCS.DAT";
  const int filas = t.Modo == 1 ? 199 : 100;
  const int porFila = t.Modo == 1 ? 3 : 2;
  if (!tabla) {
    mensaje = std::string("No se ha Encontrado el Archivo ") + nombre;
    return std::nullopt;
  }
  std::vector<float> valores;
  try {
    LectorRegistros r(*tabla);
    while (!r.FinArchivo() && static_cast<int>(valores.size()) < filas * porFila)
      valores.push_back(r.Real());
  } catch (const ErrorLectura& e) {
    mensaje = std::string("El Archivo ") + nombre + " está dañado: " + e.what();
    return std::nullopt;
  }
  if (static_cast<int>(valores.size()) < filas * porFila) {
    mensaje = std::string("El Archivo ") + nombre + " está incompleto: contiene " +
              std::to_string(valores.size()) + " valores de los " +
              std::to_string(filas * porFila) + " necesarios";
    return std::nullopt;
  }
  t.Filas.resize(static_cast<std::size_t>(filas));
  for (int i = 0; i < filas; ++i) {
    const float* v = &valores[static_cast<std::size_t>(i * porFila)];
    // Files hold (v/V, d/D) or (q/Q, v/V, d/D); rows keep (v/V, d/D, q/Q).
    t.Filas[i] = porFila == 2 ? std::array<float, 3>{v[0], v[1], 0.0f}
                              : std::array<float, 3>{v[1], v[2], v[0]};
  }
  if (std::string falla = ValidarRelaciones(t); !falla.empty()) {
    mensaje = std::string("El Archivo ") + nombre + " está dañado: " + falla;
    return std::nullopt;
  }
  return t;
}

std::optional<TablaRelaciones> LeerTablaRelaciones(const Carpetas& carpetas, std::string& mensaje) {
  std::string error;
  auto leer = [&](const char* nombre) -> std::optional<std::string> {
    std::string ruta = carpetas.Buscar(nombre);
    if (ruta.empty()) return std::nullopt;
    return LeerArchivoCompleto(ruta, error);
  };
  auto selector = leer("TABRELH.DAT");
  bool modo1 = ModoDeSelector(selector) == 1;
  return TablaRelacionesDesde(selector, leer(modo1 ? "REL_HDC2.DAT" : "REL_HDCS.DAT"), mensaje);
}

int LeerExportacionDirecta(const Carpetas& carpetas) {
  std::string ruta = carpetas.Buscar("EXPORDDE.DAT"), error;
  if (ruta.empty()) return -1;
  auto bytes = LeerArchivoCompleto(ruta, error);
  if (!bytes) return -1;
  try {
    LectorRegistros r(*bytes);
    return r.FinArchivo() || r.Numero() != 0 ? -1 : 0;
  } catch (const ErrorLectura&) {
    return -1;
  }
}

bool GrabarExportacionDirecta(const Carpetas& carpetas, int valor, std::string& error) {
  EscritorRegistros w;
  w.LineaEntero(valor != 0 ? -1 : 0);
  return EscribirArchivoAtomico(carpetas.Escritura() + "EXPORDDE.DAT", w.Bytes(), error);
}

DatosPrograma LeerDatosPrograma(const Carpetas& carpetas) {
  DatosPrograma d;
  std::string ruta = carpetas.Buscar("PROGRAMA.DAT"), error;
  if (ruta.empty()) return d;
  auto bytes = LeerArchivoCompleto(ruta, error);
  if (!bytes) return d;
  LectorRegistros r(*bytes);
  if (!r.FinArchivo()) d.Web = r.Linea();
  if (!r.FinArchivo()) d.Correo = r.Linea();
  return d;
}

std::vector<std::vector<std::string>> LeerTablaReferencia(const std::string& bytes,
                                                          const TablaReferencia& t) {
  std::vector<std::vector<std::string>> filas;
  if (t.LongitudRegistro <= 0) return filas;
  std::size_t largo = static_cast<std::size_t>(t.LongitudRegistro);
  std::size_t registros = bytes.size() / largo;
  for (std::size_t i = 0; i < registros; ++i) {
    std::string registro = bytes.substr(i * largo, largo);
    std::vector<std::string> campos;
    for (const CampoReferencia& c : t.Campos) {
      std::size_t inicio = static_cast<std::size_t>(c.Inicio - 1);
      std::string texto = inicio < registro.size() ? registro.substr(inicio, c.Longitud) : "";
      campos.push_back(Recortar(Cp1252AUtf8(texto)));
    }
    filas.push_back(std::move(campos));
  }
  return filas;
}

namespace {

TablaReferencia Diametros(bool mm) {
  return {ArchivoDiametros(mm), 6, "Diámetros Nominales",
          {{1, 4, mm ? " Diámetro (mm) " : " Diámetro (pulg) ", 160, false}}};
}

TablaReferencia ValorDescripcion(const char* archivo, const char* titulo, const char* valor,
                                 const char* descripcion, int anchoDescripcion) {
  return {archivo, 61, titulo,
          {{55, 5, valor, 80, true}, {1, 54, descripcion, anchoDescripcion, false}}};
}

TablaReferencia Rango(const char* archivo, const char* titulo) {
  return {archivo, 61, titulo,
          {{49, 4, " De ", 50, true}, {56, 4, " A ", 50, true},
           {1, 48, " Nivel de Complejidad ", 200, false}}};
}

}  // namespace

std::vector<TablaReferencia> TablasReferenciaPluvial(bool milimetros) {
  return {
      {"CIMPERM.DAT", 90, "Coeficiente de Impermeabilidad",
       {{78, 4, " De ", 50, true}, {85, 4, " A ", 50, true},
        {1, 77, " Componentes del Área ", 400, false}}},
      ValorDescripcion("HMIN.DAT", "Profunidad mínima de colectores", " Profunidad ",
                       " Servidumbre ", 200),
      ValorDescripcion("VMAX.DAT", "Velocidad Máxima Permisible", " Velocidad ",
                       " Tipo de Material ", 200),
      {"FTE.DAT", 61, "Tiempo de entrada al colector",
       {{53, 7, " Convención ", 80, true}, {1, 52, " Fórmula ", 200, false}}},
      ValorDescripcion("CRETARDO.DAT", "Coeficiente de Retardo", " Coeficiente ",
                       " Tipo de Superficie ", 280),
      ValorDescripcion("KAVS.DAT", "Constante [a] de Velocidad Superficial", " Constante ",
                       " Tipo de Superficie ", 280),
      ValorDescripcion("MANNING.DAT", "Coeficiente N de Manning", " N de Manning ",
                       " Descripción ", 280),
      Diametros(milimetros),
  };
}

std::vector<TablaReferencia> TablasReferenciaSanitario(bool milimetros) {
  return {
      Rango("RETORNO.DAT", "Coeficiente de Retorno"),
      Rango("INDUST.DAT", "Contribución Industrial"),
      Rango("COMERCIA.DAT", "Contribución Comercial"),
      Rango("INSTITUC.DAT", "Contribución Institucional"),
      ValorDescripcion("ERRADAS.DAT", "Aportes por conexiones erradas", " Aporte ",
                       " Nivel de Complejidad ", 200),
      Rango("CI.DAT", "Aportes por Infiltración"),
      ValorDescripcion("HMIN.DAT", "Profunidad mínima de colectores", " Profunidad ",
                       " Servidumbre ", 200),
      ValorDescripcion("MANNING.DAT", "Coeficiente N de Manning", " N de Manning ",
                       " Descripción ", 280),
      Diametros(milimetros),
  };
}

}  // namespace cauzal
