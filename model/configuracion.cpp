/*
 * Reads and writes the settings file: a header line naming the layout, one "key = value" line per
 * setting, six reserved lines, a marker line, then the recent paths. The kClaves table pairs each
 * key text with a pointer to a member of Configuracion of one of three kinds. Writing walks the
 * table. Reading assigns values by position, so a line's key text is never compared. A header
 * other than the current one selects the older key order, and a value that its member cannot hold
 * throws ErrorLectura. ActualizarRecientes and QuitarReciente keep the recent list
 * most-recent-first.
 */
#include "model/configuracion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/numeros.h"
#include "model/registros.h"
#include "model/texto.h"

namespace cauzal {

namespace {

enum class Tipo { Texto, Entero, Real };

// One setting line: its key text and where its value lives.
struct Clave {
  // At most one of the three member pointers is set, and the last table entry has none. Asignar
  // and EscribirConfiguracion take that case as DiametrosEnMm.
  const char* texto;
  Tipo tipo;
  std::string Configuracion::*cadena = nullptr;
  int Configuracion::*entero = nullptr;
  float Configuracion::*real = nullptr;
};

// Each builder sets only the pointer of its kind, so the branch order in Asignar and
// EscribirConfiguracion picks exactly that member.
Clave T(const char* k, std::string Configuracion::*m) { return {k, Tipo::Texto, m, nullptr, nullptr}; }
Clave I(const char* k, int Configuracion::*m) { return {k, Tipo::Entero, nullptr, m, nullptr}; }
Clave R(const char* k, float Configuracion::*m) { return {k, Tipo::Real, nullptr, nullptr, m}; }

using C = Configuracion;

// Keys 1-29 of the current layout, in file order.
const Clave kClaves[] = {
    T("Nombre Fuente Tablas = ", &C::NombreFuenteTablas),
    I("Tamaño Fuente Tablas = ", &C::TamanoFuenteTablas),
    T("Nombre Fuente Plano = ", &C::NombreFuentePlano),
    I("Tamaño Fuente Plano = ", &C::TamanoFuentePlano),
    R("Margen Izquierda = ", &C::MargenIzquierda),
    R("Margen Derecha = ", &C::MargenDerecha),
    R("Margen Superior = ", &C::MargenSuperior),
    R("Margen Inferior = ", &C::MargenInferior),
    I("Método de Cálculo = ", &C::MetodoCalculo),
    I("Modo de Cálculo = ", &C::ModoCalculo),
    R("Ajuste en X = ", &C::AjusteX),
    R("Ajuste en Y = ", &C::AjusteY),
    I("Ajustar en Cuadrícula = ", &C::AjustarEnCuadricula),
    I("Ver Diámetro y Pendiente = ", &C::VerDyS),
    I("Ver Cotas = ", &C::VerCotas),
    I("Ver Numeración Cámaras = ", &C::VerNumCamaras),
    I("Ver Numeración Tramos = ", &C::VerNumTramos),
    I("Ver Hilos = ", &C::VerHilos),
    I("Ver Herramientas = ", &C::VerHerramientas),
    I("Ver Panel Horizontal = ", &C::VerPanelHorizontal),
    I("Ver Cámaras = ", &C::VerCamaras),
    I("Mostrar Pistas = ", &C::MostrarPistas),
    T("Directorio Skin = ", &C::DirectorioSkin),
    I("Pedir Datos al Insertar = ", &C::PedirDatosAlInsertar),
    I("Calcular Longitudes = ", &C::CalcularLongitudes),
    I("Usar Decimales Personalizados = ", &C::UsarDecimalesPersonalizados),
    I("Numero de Decimales = ", &C::NumeroDecimales),
    I("Tema de Color para el Plano = ", &C::TemaColor),
    R("Diámetros en mm = ", nullptr),  // written as a real, kept as -1 / 0
};
// Turns the 1-based key numbers of the older order into table indices; for example, key 21, "Ver
// Cámaras", is kClaves[20].
constexpr int kIndice(int numero) { return numero - 1; }

// Written with the value 0 after the keys. Reading skips these six lines without looking at them.
const char* const kReservadas[] = {"Uso posterior 5 = ", "Uso posterior 6 = ",
                                   "Uso posterior 7 = ", "Uso posterior 8 = ",
                                   "Uso posterior 9 = ", "Uso posterior 0 = "};
const char* const kMarcaRecientes = "Archivos Recientes";

// Header of the current layout; any other first line, including an empty file, goes to the
// older-layout path.
std::string Formato(Variante v) { return v == Variante::Pluvial ? "TORMEN 35" : "CLOACAL 35"; }

// The value of a setting line: the text after the first "=", without blanks at its ends.
std::string Valor(const std::string& linea) {
  // A line without "=" yields an empty value.
  std::size_t igual = linea.find('=');
  return igual == std::string::npos ? std::string() : Recortar(linea.substr(igual + 1));
}

void Asignar(const Clave& k, const std::string& linea, int numeroLinea, Configuracion& c) {
  std::string v = Valor(linea);
  if (k.cadena) {
    c.*k.cadena = v;
    return;
  }
  // A value the setting cannot hold is a damaged file, not a silent infinity or zero.
  const double numero = NumeroInicial(v);
  // Written as a negated "<=" so that a NaN also fails, since every comparison with NaN is false.
  // For example, "3e9" on an integer key is beyond 2147483647 and throws.
  const double limite = k.entero ? 2147483647.0 : double{std::numeric_limits<float>::max()};
  if (!(std::fabs(numero) <= limite))
    throw ErrorLectura("Valor fuera de rango en la línea " + std::to_string(numeroLinea),
                       numeroLinea);
  if (k.entero) {
    // Rounds half away from zero, so "8.5" is stored as 9.
    c.*k.entero = static_cast<int>(std::lround(numero));
  } else if (k.real) {
    c.*k.real = static_cast<float>(numero);
  } else {
    // Any nonzero number, such as "1" or "-1", is kept as -1.
    c.DiametrosEnMm = NumeroInicial(v) != 0 ? -1 : 0;
  }
}

}  // namespace

const char* NombreArchivoConfiguracion(Variante v) {
  return v == Variante::Pluvial ? "TORMEN.INI" : "CLOACAL.INI";
}

bool EsNombreEsquema(const std::string& nombre) {
  // "SKIN" alone passes, because all_of over an empty range is true.
  if (nombre.size() < 4 || nombre.size() > 64 || Mayusculas(nombre.substr(0, 4)) != "SKIN")
    return false;
  return std::all_of(nombre.begin() + 4, nombre.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == '_' || ch == '-';
  });
}

void LeerConfiguracion(const std::string& bytes, Variante v, Configuracion& c) {
  // These two keys do not exist in the older layouts, so they are reset here instead of keeping
  // the caller's values.
  c.UsarDecimalesPersonalizados = 0;
  c.NumeroDecimales = 3;
  LectorRegistros r(bytes);
  std::string formato = r.FinArchivo() ? std::string() : r.Linea();
  int numeroLinea = 0;
  // numeroLinea is taken from the reader just before its line is read, and it is the number
  // Asignar puts in its error.
  auto siguiente = [&](std::string& linea) {
    if (r.FinArchivo()) return false;
    numeroLinea = r.LineaActual();
    linea = r.Linea();
    return true;
  };
  std::string linea;
  // Once a line is missing, completo stays false and every later step is skipped, so members not
  // reached keep their earlier values. The recent list is still cleared below.
  bool completo = true;
  if (formato == Formato(v)) {
    for (const Clave& k : kClaves) {
      if (!(completo = siguiente(linea))) break;
      Asignar(k, linea, numeroLinea, c);
    }
    // The reserved lines exist only in the current layout; the older layouts go straight on to the
    // marker.
    for (int i = 0; completo && i < 6; ++i) completo = siguiente(linea);
  } else {
    // Older layout: keys 1-19, then 22-25, then "Ver Cámaras" only in "TORMEN 33".
    static const int kOrden[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25};
    for (int numero : kOrden) {
      if (!(completo = siguiente(linea))) break;
      Asignar(kClaves[kIndice(numero)], linea, numeroLinea, c);
    }
    // Older files never reach keys 20 or 26-29. TemaColor and DiametrosEnMm keep the caller's
    // values.
    bool version33 = formato == (v == Variante::Pluvial ? "TORMEN 33" : "CLOACAL 33");
    if (completo && version33 && (completo = siguiente(linea)))
      Asignar(kClaves[kIndice(21)], linea, numeroLinea, c);
    // A file without a "Ver Cámaras" line shows the cameras.
    if (!version33) c.VerCamaras = -1;
  }
  // The marker's text is consumed without being checked.
  if (completo) completo = siguiente(linea);  // the marker line
  c.ArchivosRecientes.clear();
  while (completo && siguiente(linea)) {
    // Blank lines are skipped and lines past the fourth are dropped. Kept lines are not trimmed.
    if (!Recortar(linea).empty() && static_cast<int>(c.ArchivosRecientes.size()) < kMaxRecientes)
      c.ArchivosRecientes.push_back(linea);
  }
  // Only a lower bound is applied; large counts pass unchanged.
  if (c.NumeroDecimales < 1) c.NumeroDecimales = 1;
  // A default-constructed Configuracion supplies the default set name.
  if (!EsNombreEsquema(c.DirectorioSkin)) c.DirectorioSkin = Configuracion().DirectorioSkin;
}

std::string EscribirConfiguracion(const Configuracion& c, Variante v) {
  EscritorRegistros w;
  w.LineaTexto(Formato(v));
  for (const Clave& k : kClaves) {
    std::string valor;
    // Reals are written with a period whatever the user's locale. The diameter flag is written as
    // -1 or 0.
    if (k.cadena) valor = c.*k.cadena;
    else if (k.entero) valor = std::to_string(c.*k.entero);
    else if (k.real) valor = TextoRegional(c.*k.real, '.');
    else valor = std::to_string(c.DiametrosEnMm != 0 ? -1 : 0);
    w.LineaTexto(std::string(k.texto) + valor);
  }
  for (const char* k : kReservadas) w.LineaTexto(std::string(k) + "0");
  w.LineaTexto(kMarcaRecientes);
  for (const std::string& ruta : c.ArchivosRecientes) w.LineaTexto(ruta);
  return w.Bytes();
}

// Removing the old entry first avoids a duplicate. For example, A,B,C,D plus C gives C,A,B,D, and
// plus E gives E,A,B,C.
void ActualizarRecientes(Configuracion& c, const std::string& ruta) {
  auto& lista = c.ArchivosRecientes;
  auto it = std::find(lista.begin(), lista.end(), ruta);
  if (it != lista.end()) lista.erase(it);
  lista.insert(lista.begin(), ruta);
  if (static_cast<int>(lista.size()) > kMaxRecientes) lista.resize(kMaxRecientes);
}

// Only the first matching entry is removed.
bool QuitarReciente(Configuracion& c, const std::string& ruta) {
  auto& lista = c.ArchivosRecientes;
  auto it = std::find(lista.begin(), lista.end(), ruta);
  if (it == lista.end()) return false;
  lista.erase(it);
  return true;
}

}  // namespace cauzal
