// The text import of both tables from one fuzz input, then the project saved and read back:
// shared by the fuzz target and by the test that replays what it found.
//
// The input: byte 0 the options and the program (bits 0-1 separator: tab, comma, semicolon;
// bit 2 decimal comma; bit 3 header line; bit 4 quotes group; bits 5-6 encoding: automatic,
// Windows-1252, UTF-8; bit 7 the sanitary program), byte 1 a change to the proposed columns
// (bits 0-2 and 3-5 two shown columns swapped when they differ, bit 6 the first one ignored
// or active), bytes 2-3 the length of the chamber file (little end first), then the chamber
// file and the segment file.
#pragma once

#include <string>
#include <string_view>

#include "edit/historial.h"
#include "fuzz/comun.h"
#include "import/importar_tablas.h"

namespace cauzal::fuzz {

// Empty when every check held; else what failed. The checks: the import of each table either
// is refused with a message or gives a project of finite numbers; the fields read as another
// value are counted at least as often as they are named; the project saved reads back with
// the same chamber labels and rows, and saved again gives the same bytes.
inline std::string ImportarYReleer(std::string_view entrada) {
  if (entrada.size() < 4) return {};
  const auto b0 = static_cast<unsigned char>(entrada[0]), b1 = static_cast<unsigned char>(entrada[1]);
  OpcionesTexto o;
  o.separador = (b0 & 3) == 1 ? Separador::Coma : (b0 & 3) == 2 ? Separador::PuntoYComa : Separador::Tabulacion;
  o.comaDecimal = (b0 & 4) != 0;
  o.encabezado = (b0 & 8) != 0;
  o.comillas = (b0 & 16) != 0;
  const int cod = (b0 >> 5) & 3;
  o.codificacion = cod == 1 ? Codificacion::Windows1252 : cod == 2 ? Codificacion::Utf8 : Codificacion::Automatica;
  const Variante v = b0 & 128 ? Variante::Sanitario : Variante::Pluvial;
  const std::size_t largo = static_cast<unsigned char>(entrada[2]) | static_cast<std::size_t>(static_cast<unsigned char>(entrada[3])) << 8;
  entrada.remove_prefix(4);
  const std::string_view archivos[2] = {entrada.substr(0, largo),
                                        largo < entrada.size() ? entrada.substr(largo) : std::string_view()};

  SesionFuzz f(v);
  Proyecto& p = f.s.proyecto;
  Historial h(p);
  for (TablaImportada t : {TablaImportada::Camaras, TablaImportada::Tramos}) {
    DefinicionImportacion d = Definicion(t, v);
    d.opciones = o;
    const ArchivoTexto a = LeerArchivoTexto(archivos[t == TablaImportada::Camaras ? 0 : 1], o);
    AsignacionColumnas as = ProponerColumnas(d, a);
    as.Intercambiar((b1 & 7) + 1, ((b1 >> 3) & 7) + 1);
    if (b1 & 64) as.Alternar((b1 & 7) + 1, d.Campos());
    (void)TablaMuestra(d, a, as);
    const std::vector<RegistroImportado> registros = LeerRegistros(d, a, as);
    if (registros.empty()) continue;
    ImportacionPreparada preparada = t == TablaImportada::Camaras ? PrepararCamaras(p, d, registros)
                                                                  : PrepararTramos(p, d, registros);
    if (!preparada.error.empty()) continue;  // refused, with its message
    if (preparada.lecturasDistintas < static_cast<int>(preparada.primerasLecturas.size()) ||
        preparada.primerasLecturas.size() > static_cast<std::size_t>(kLecturasMostradas) ||
        (preparada.lecturasDistintas > 0) == TextoLecturasDistintas(preparada, o.comaDecimal).empty())
      return "el aviso de campos leídos como otro valor no cuenta lo que nombra";
    h.Ejecutar(ComandoImportacion(p, t, std::move(preparada)));
  }
  ExigirFinitos(p, "importación");

  const std::string escrito = FormatoDe(f.s).escribir(p);
  SesionFuzz otra(v);
  if (!LeerProyecto(otra, escrito)) return "el proyecto grabado no se vuelve a leer";
  const Proyecto& q = otra.s.proyecto;
  if (q.NombresCamaras != p.NombresCamaras) return "las etiquetas cambian al grabar y abrir";
  if (q.NumCamaras() != p.NumCamaras() || q.NumTramos() != p.NumTramos())
    return "las filas cambian al grabar y abrir";
  if (FormatoDe(otra.s).escribir(q) != escrito) return "el proyecto cambia al grabarlo otra vez";
  return {};
}

}  // namespace cauzal::fuzz
