#include "apps/comun/linea_comandos.h"
#include "apps/comun/linea_comandos_sig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "model/archivos.h"
#include "model/comandos_archivo.h"
#include "sanitary/importar_proyecto.h"
#include "engine/calculo.h"
#include "engine/linea_piezometrica.h"
#include "drawing/comandos_perfil.h"
#include "drawing/plano_dxf.h"
#include "engine/tablas_resultados.h"
#include "edit/generales_texto.h"
#include "edit/curva_editor.h"
#include "edit/historial.h"
#include "import/adivinar_opciones.h"
#include "import/comando_importar.h"
#include "model/inicio.h"
#include "model/numeros.h"
#include "printing/exportar.h"
#include "sanitary/programas.h"
#include "swmm/archivo_inp.h"
#include "swmm/comando_importar_swmm.h"

namespace cauzal {
namespace {

// Messages go to stderr on one line; questions are answered by the command's policy.
class InteraccionConsola : public Interaccion {
 public:
  explicit InteraccionConsola(std::string programa) : programa_(std::move(programa)) {}

  std::function<Respuesta(const Mensaje&)> responder;

  Respuesta Mostrar(const Mensaje& m) override {
    // A notice with OK and Cancel (a refused sequence) asks nothing: it is kept as the
    // other notices are, and taken as read.
    const bool aviso = m.botones == Botones::Aceptar ||
                       (m.botones == Botones::AceptarCancelar && m.icono == Icono::Informacion);
    if (!aviso) {
      Respuesta r = responder ? responder(m) : Respuesta::Si;
      static constexpr const char* kRespuestas[] = {"Aceptar", "Sí", "No", "Cancelar"};
      std::cerr << programa_ << ": " << UnaLinea(m.texto) << " -> " << kRespuestas[static_cast<int>(r)] << "\n";
      return r;
    }
    if (m.icono != Icono::Informacion) {
      // A message of several notices gives a line for each.
      std::vector<std::string> avisos{m.texto};
      if (m.lineasAparte) {
        avisos.clear();
        for (std::size_t inicio = 0, fin; inicio < m.texto.size(); inicio = fin + 1) {
          fin = std::min(m.texto.find('\n', inicio), m.texto.size());
          avisos.push_back(m.texto.substr(inicio, fin - inicio));
        }
      }
      for (const std::string& linea : avisos) {
        ultimoAviso = UnaLinea(linea);
        if (!silenciarAvisos) std::cerr << programa_ << ": " << ultimoAviso << "\n";
      }
    } else {
      ultimaInformacion = UnaLinea(m.texto);
    }
    return Respuesta::Aceptar;
  }
  std::optional<std::string> ElegirArchivo(const PedidoArchivo&) override { return std::nullopt; }

  std::string ultimoAviso;
  // Information messages are not shown; an import refuses a file with one of them.
  std::string ultimaInformacion;
  bool silenciarAvisos = false;

  void Error(const std::string& texto) const { std::cerr << programa_ << ": " << texto << "\n"; }

 private:
  static std::string UnaLinea(const std::string& texto) {
    std::string r;
    for (char c : texto) {
      if (c == '\n' || c == '\r') {
        if (!r.empty() && r.back() != ' ') r += ' ';
      } else {
        r += c;
      }
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  std::string programa_;
};

const char* NombrePrograma(Variante v) { return v == Variante::Pluvial ? "tormen" : "cloacal"; }

void Ayuda(Variante v) {
  const char* n = NombrePrograma(v);
  const char* ext = v == Variante::Pluvial ? "ALP" : "ALS";
  std::cout << "Uso: " << n << " [PROYECTO." << ext << "]\n"
            << "     " << n << " OPCIÓN...\n\n"
            << "Sin opciones abre la ventana del programa (con el proyecto dado, si lo hay).\n\n"
            << "Opciones de línea de comandos (no necesitan pantalla):\n"
            << "  --nuevo SALIDA." << ext << "              graba un proyecto nuevo vacío\n"
            << "  --mostrar-generales PROYECTO." << ext << "\n"
            << "                                     escribe los datos generales en la salida,\n"
            << "                                     una línea clave = valor por dato\n"
            << "  --generales ARCHIVO                tras --nuevo, --convertir, la importación de\n"
            << "                                     un proyecto, o entre las opciones de\n"
            << "                                     --calcular, --perfil, --imprimir-plano,\n"
            << "                                     --swmm, --linea-piezometrica,\n"
            << "                                     --importar-swmm o --importar-texto:\n"
            << "                                     aplica los datos generales del archivo\n"
            << "                                     (clave = valor, punto decimal) al proyecto\n"
            << (v == Variante::Pluvial
                    ? "  --lluvia ARCHIVO.LLV               donde se acepta --generales: aplica la curva\n"
                      "                                     de lluvia del archivo al proyecto, como\n"
                      "                                     Aplicar Curva de Lluvia\n"
                    : "")
            << "  --convertir ENTRADA SALIDA." << ext
            << "  abre un proyecto de cualquier versión y lo graba\n"
            << "                                     en la versión actual\n"
            << (v == Variante::Pluvial
                    ? "  --importar-sanitario ENTRADA.ALS SALIDA.ALP\n"
                      "                                     importa la red de un proyecto de\n"
                      "                                     cloacal y la graba como proyecto nuevo\n"
                    : "  --importar-pluvial ENTRADA.ALP SALIDA.ALS\n"
                      "                                     importa la red de un proyecto de\n"
                      "                                     tormen y la graba como proyecto nuevo\n")
            << "  --calcular ENTRADA." << ext << " [OPCIONES]    diseña o verifica la red:\n"
            << "      --modo 0|1|2|3         0 cotas batea, 1 diámetros, 2 cotas batea y diámetros,\n"
            << "                             3 verificar red (por omisión, el de la configuración)\n"
            << "      --metodo 0|1           0 cota batea, 1 energía (ídem)\n"
            << "      --ignorar-restricciones, --diametros-minimos, --calcular-longitudes\n"
            << "      --no-reordenar         no reordena los tramos (la respuesta es No)\n"
            << "      --grabar SALIDA." << ext << "    graba el proyecto con sus resultados\n"
            << "      --tabla calculo|resultados|cantidades\n"
            << "                             escribe la tabla en la salida, separada por tabuladores\n"
            << "      --exportar calculo|resultados|cantidades SALIDA\n"
            << "                             exporta la tabla como en el diálogo de impresión:\n"
            << "                             SALIDA.pdf las páginas impresas, SALIDA.xlsx una hoja\n"
            << "                             de Excel, SALIDA.txt el texto separado por tabuladores\n"
            << "  --dxf ENTRADA." << ext << " SALIDA.DXF [--factor F]\n"
            << "                                     dibuja el plano en DXF como el menú Exportar\n"
            << "                                     Plano; F reduce textos, cámaras y flechas\n"
            << "                                     (por omisión 1; punto decimal)\n"
            << "  --perfil ENTRADA." << ext << " SECUENCIA SALIDA [OPCIONES]\n"
            << "                                     diseña la red como --calcular y dibuja el\n"
            << "                                     perfil longitudinal de la secuencia de cámaras\n"
            << "                                     (ej: \"1-2-3\", a favor del flujo); la extensión\n"
            << "                                     de SALIDA elige la forma: .dxf, .pdf o .png\n"
            << "      --modo M, --metodo K   como en --calcular\n"
            << "      --exageracion N        alturas N veces las distancias (por omisión el\n"
            << "                             dibujo se ajusta a la hoja; en DXF, escala real)\n"
            << "      --caudales             la banda muestra también Q de diseño y q/Q\n"
            << "      --piezometrica         dibuja la línea piezométrica y la de energía de la\n"
            << "                             revisión (pérdidas HEC-22, descarga libre)\n"
            << "  --imprimir-plano ENTRADA." << ext << " SALIDA.pdf [OPCIONES]\n"
            << "                                     imprime el plano en PDF como el menú Imprimir\n"
            << "                                     Plano, en negro sobre blanco y a una escala:\n"
            << "      --escala N             1:N (500, 1000, 2000...); 0 ajusta a la hoja (por\n"
            << "                             omisión)\n"
            << "      --papel A4|A3|A2|A1|A0|Carta|Oficio   (por omisión A4)\n"
            << "      --horizontal           hoja apaisada\n"
            << "      --factor F             reduce textos, cámaras y flechas (por omisión 1)\n"
            << "  --swmm ENTRADA." << ext << " SALIDA.inp [OPCIONES]\n"
            << "                                     diseña la red como --calcular y la exporta\n"
            << "                                     al modelo dinámico SWMM 5; una red cuyo\n"
            << "                                     cálculo falla no se exporta:\n"
            << "      --modo M, --metodo K   como en --calcular\n"
            << (v == Variante::Pluvial
                    ? "      --forma caudales|tormenta   caudales (por omisión): los caudales de\n"
                      "                             diseño como entradas constantes, desde el inicio;\n"
                      "                             tormenta: la lluvia de diseño sobre las subcuencas\n"
                      "      --duracion MIN         duración de la tormenta (por omisión toda la curva,\n"
                      "                             hasta 60 min)\n"
                      "      --intervalo MIN        intervalo de los bloques, minutos enteros de 1 a 30\n"
                      "                             (por omisión 5)\n"
                      "      --pico F               posición del bloque mayor, fracción de la duración\n"
                      "                             de 0 a 1 (por omisión 0.5)\n"
                    : "      --forma caudales       los caudales de diseño como entradas constantes,\n"
                      "                             desde el inicio (la única forma de cloacal)\n")
            << "  --importar-swmm ENTRADA.inp SALIDA." << ext << " [--omitir]\n"
            << "                                     importa la red de un modelo SWMM 5 y la graba\n"
            << "                                     como proyecto nuevo; lo que el programa no puede\n"
            << "                                     representar (bombas, secciones no circulares,\n"
            << "                                     lazos...) rechaza el archivo, o con --omitir\n"
            << "                                     queda fuera\n"
            << "  --linea-piezometrica ENTRADA." << ext << " [OPCIONES]\n"
            << "                                     diseña la red como --calcular y escribe en la\n"
            << "                                     salida la tabla de la línea piezométrica,\n"
            << "                                     separada por tabuladores:\n"
            << "      --modo M, --metodo K   como en --calcular\n"
            << "      --perdidas hec22|k|ninguna   pérdidas en las cámaras: HEC-22 (por\n"
            << "                             omisión), K V²/2g o ninguna\n"
            << "      --k V                  el coeficiente K de --perdidas k (0 a 10; por\n"
            << "                             omisión 0.5)\n"
            << "      --fondo plano|deprimido|media|completa|mejorada   fondo de las cámaras\n"
            << "                             con --perdidas hec22 (por omisión plano)\n"
            << "      --nivel-descarga Z     nivel del agua [m] en las cámaras de descarga (por\n"
            << "                             omisión, descarga libre)\n"
            << "      --revancha R           distancia [m] bajo la tapa que el agua no debe\n"
            << "                             pasar (0 a 100; por omisión 0.30)\n"
            << "  --importar-texto camaras|tramos ARCHIVO PROYECTO." << ext << " [OPCIONES]\n"
            << "                                     importa las cámaras o los tramos de un archivo\n"
            << "                                     de texto delimitado en el proyecto:\n"
            << "      --separador tab|coma|punto-y-coma   separador de columnas\n"
            << "      --coma-decimal         los números usan coma decimal (12,5)\n"
            << "      --encabezado           la primera línea tiene los nombres de las columnas\n"
            << "                             (no se importa y propone el orden de los campos)\n"
            << "                             (sin --separador, --coma-decimal ni --encabezado,\n"
            << "                             los tres se toman de las primeras líneas)\n"
            << "      --comillas             un campo entre comillas puede contener el separador\n"
            << "      --codificacion auto|windows-1252|utf-8   (por omisión auto)\n"
            << "      --columnas 1,2,3,...   columna del archivo de cada campo, en el orden de\n"
            << "                             los campos; 0 o ausente: el campo no se importa\n"
            << "      --grabar SALIDA." << ext << "    graba el proyecto con lo importado (obligatorio)\n"
            ;
  AyudaSig(std::cout, ext);
  std::cout << "  --punto-decimal                    con cualquier opción: los números de las tablas,\n"
            << "                                     textos y dibujos que escribe llevan punto\n"
            << "                                     decimal (por omisión, el separador decimal de\n"
            << "                                     la configuración regional del usuario)\n"
            << "  --help                             muestra esta ayuda\n\n"
            << "Código de salida: 0 éxito; 1 el cálculo terminó con una falla;\n"
            << "2 error de uso o de archivo; 3 --linea-piezometrica señaló algún tramo.\n";
}

int ErrorUso(Variante v, const std::string& texto) {
  std::cerr << NombrePrograma(v) << ": " << texto << " (vea --help)\n";
  return 2;
}

// The path without the project extension, and that extension as typed ("ALP" by default).
void FijarDestino(Sesion& s, const std::string& ruta) {
  std::string ext = ExtensionDe(ruta);
  std::string mayus = ext;
  for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (mayus == s.Extension()) {
    s.proyecto.ArchivoProyecto = SinExtension(ruta);
    s.ExtensionProyecto = ext;
  } else {
    s.proyecto.ArchivoProyecto = ruta;
    s.ExtensionProyecto = s.Extension();
  }
}

// --calcular ENTRADA [options]: the run of the menu command, then the save and the table.
// The extension of an export file, in lower case.
std::string ExtensionMinuscula(const std::string& ruta) {
  std::string ext = ExtensionDe(ruta);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int TipoDeTabla(const std::string& nombre) {
  return nombre == "calculo" ? 3 : nombre == "resultados" ? 5 : nombre == "cantidades" ? 4 : 0;
}

// --exportar: the table with the default print settings, in the form its extension names.
bool ExportarTablaComando(Sesion& s, InteraccionConsola& ui, int tipo, const std::string& ruta,
                          const EscritorPdf& escribirPdf) {
  TablaTexto t = ConstruirTabla(s, tipo, s.SeparadorDecimal);
  const std::string ext = ExtensionMinuscula(ruta);
  const PreferenciasImpresion& pref = s.impresion;
  if (ext == "pdf") {
    std::string error;
    if (!escribirPdf || !escribirPdf(s, t, ruta, error)) {
      ui.Error("No se pudo grabar el archivo " + ruta + ": " +
               (escribirPdf ? error : std::string("sin motor de impresión")));
      return false;
    }
    return true;
  }
  ui.responder = [](const Mensaje&) { return Respuesta::Si; };  // a batch run replaces
  bool ok = ExportarTabla(ui, t, RangoTabla{0, t.Filas() - 1, 0, t.Columnas() - 1}, ruta,
                          ext == "xlsx" ? FormaExportacion::Excel : FormaExportacion::Texto,
                          pref.sombreado, pref.lineas, s.SeparadorDecimal);
  ui.responder = nullptr;
  return ok;
}

// Opens the input project of a command. An older file is never rewritten by the offer to
// save its conversion; every other question is answered Yes. False when it was not opened.
bool AbrirEntrada(Sesion& s, InteraccionConsola& ui, const std::string& ruta) {
  ui.responder = [](const Mensaje& m) {
    return m.titulo == "Grabar Proyecto" ? Respuesta::No : Respuesta::Si;
  };
  return AbrirProyecto(s, ruta) == Resultado::Completado;
}

// What an operation may apply to its project before its run or save: general data from a
// `clave = valor` file (--generales) and, for storm projects, the rain curve of a .LLV file
// (--lluvia).
struct DatosAplicados {
  std::string generales, lluvia;
};

// Takes "--generales ARCHIVO" or (tormen) "--lluvia ARCHIVO" at args[i] into `datos`, moving
// i to the file; false when args[i] is neither.
bool LeerDatoAplicado(Variante v, const std::vector<std::string>& args, std::size_t& i,
                      DatosAplicados& datos) {
  if (i + 1 >= args.size()) return false;
  std::string* destino = args[i] == "--generales"                              ? &datos.generales
                         : args[i] == "--lluvia" && v == Variante::Pluvial ? &datos.lluvia
                                                                           : nullptr;
  if (!destino) return false;
  *destino = args[++i];
  return true;
}

// The general data of the file over the open project, checked as the dialog's "&Aceptar"
// checks them, then the rain curve as "Aplicar Curva de Lluvia" reads it. False (said on
// stderr, naming the line) when refused; true with nothing done when no file was given.
bool AplicarDatos(Sesion& s, InteraccionConsola& ui, const DatosAplicados& datos) {
  if (!datos.generales.empty()) {
    const std::string& archivo = datos.generales;
    std::string error;
    std::optional<std::string> bytes = LeerArchivoCompleto(archivo, error);
    if (!bytes) {
      ui.Error("No se pudo leer el archivo " + archivo + ": " + error);
      return false;
    }
    LecturaGenerales r = LeerArchivoGenerales(s.proyecto, *bytes, s.RutaProyecto());
    if (!r.error.empty()) {
      ui.Error(archivo + (r.linea > 0 ? ", línea " + std::to_string(r.linea) : std::string()) +
               ": " + r.error);
      return false;
    }
    if (r.comando) r.comando->Hacer(s.proyecto);
  }
  if (!datos.lluvia.empty()) {
    std::string error;
    std::unique_ptr<Comando> curva = AplicarCurvaLluvia(s.proyecto, datos.lluvia, error);
    if (!curva) {
      ui.Error(error.empty() ? "No existe el archivo " + datos.lluvia
                             : "No se pudo leer la curva " + datos.lluvia + ": " + error);
      return false;
    }
    curva->Hacer(s.proyecto);
  }
  return true;
}

// The operations that take exactly their files accept "--generales ARCHIVO" (and in tormen
// "--lluvia ARCHIVO") after them: true when `args` are the `n` words of the operation,
// alone or followed by those options.
bool ArchivosYDatos(Variante v, const std::vector<std::string>& args, std::size_t n,
                    DatosAplicados& datos) {
  if (args.size() < n) return false;
  for (std::size_t i = n; i < args.size(); ++i)
    if (!LeerDatoAplicado(v, args, i, datos)) return false;
  return true;
}

// The input of a command that runs the design before its output: opened as above, refused
// (said on stderr) when it holds no network, and given the data of --generales and
// --lluvia. The run's questions are then answered: the segments are reordered, none is
// edited.
bool AbrirParaCalcular(Sesion& s, InteraccionConsola& ui, const std::string& ruta,
                       const DatosAplicados& datos) {
  if (!AbrirEntrada(s, ui, ruta)) return false;
  if (!HayProyecto(s.proyecto)) {
    ui.Error("No se ha definido un proyecto");
    return false;
  }
  if (!AplicarDatos(s, ui, datos)) return false;
  ui.responder = [](const Mensaje& m) {
    return m.titulo == "Reordenamiento de Tramos" ? Respuesta::Si : Respuesta::No;
  };
  return true;
}

// The design run of a command in the mode and with the method given, for this run only
// (nothing here writes the settings); its messages go to stderr.
void DisenarConModo(Sesion& s, InteraccionConsola& ui, int modo, int metodo) {
  s.config.ModoCalculo = modo;
  s.config.MetodoCalculo = metodo;
  cauzal::Calcular(s, false);
  ui.responder = nullptr;
}

// "--modo M" (0 to 3) or "--metodo K" (0 or 1), `texto` the value after it: true when `a` is
// one of them and the value is valid.
bool OpcionModoMetodo(const std::string& a, const std::string& texto, int& modo, int& metodo) {
  if (a == "--modo" && texto.size() == 1 && texto[0] >= '0' && texto[0] <= '3')
    modo = texto[0] - '0';
  else if (a == "--metodo" && (texto == "0" || texto == "1"))
    metodo = texto[0] - '0';
  else
    return false;
  return true;
}

int Calcular(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args,
             const EscritorPdf& escribirPdf) {
  const Variante v = s.variante;
  if (args.size() < 2 || args[1].rfind("--", 0) == 0)
    return ErrorUso(v, "--calcular necesita el archivo del proyecto");
  Configuracion guardada = s.config;
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  bool ignorar = false, minimos = false, longitudes = false, reordenar = true;
  std::string grabar, tabla;
  DatosAplicados datos;
  std::vector<std::pair<int, std::string>> exportar;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto valor = [&](std::string& destino) {
      if (i + 1 >= args.size()) return false;
      destino = args[++i];
      return true;
    };
    std::string texto;
    if (a == "--modo" && valor(texto) && texto.size() == 1 && texto[0] >= '0' && texto[0] <= '3')
      modo = texto[0] - '0';
    else if (a == "--metodo" && valor(texto) && (texto == "0" || texto == "1"))
      metodo = texto[0] - '0';
    else if (a == "--ignorar-restricciones") ignorar = true;
    else if (a == "--diametros-minimos") minimos = true;
    else if (a == "--calcular-longitudes") longitudes = true;
    else if (a == "--no-reordenar") reordenar = false;
    else if (a == "--grabar" && valor(grabar)) {}
    else if (LeerDatoAplicado(v, args, i, datos)) {}
    else if (a == "--tabla" && valor(tabla) &&
             (tabla == "calculo" || tabla == "resultados" || tabla == "cantidades")) {}
    else if (a == "--exportar" && i + 2 < args.size() && TipoDeTabla(args[i + 1]) != 0) {
      int tipo = TipoDeTabla(args[++i]);
      const std::string& salida = args[++i];
      std::string ext = ExtensionMinuscula(salida);
      if (ext != "pdf" && ext != "xlsx" && ext != "txt")
        return ErrorUso(v, "--exportar: la extensión de " + salida + " debe ser .pdf, .xlsx o .txt");
      exportar.emplace_back(tipo, salida);
    }
    else return ErrorUso(v, "opción no válida para --calcular: " + a);
  }
  // An older input file is never rewritten by the offer to save its conversion.
  if (!AbrirEntrada(s, ui, args[1])) return 2;
  if (!AplicarDatos(s, ui, datos)) return 2;

  s.config.ModoCalculo = modo;
  s.config.MetodoCalculo = metodo;
  if (longitudes) s.config.CalcularLongitudes = -1;
  if (ignorar) s.proyecto.IgnorarRestricciones = true;
  if (minimos) s.proyecto.DiametrosMinimos = true;
  ui.responder = [reordenar](const Mensaje& m) {
    if (m.titulo == "Reordenamiento de Tramos") return reordenar ? Respuesta::Si : Respuesta::No;
    return Respuesta::No;  // no segment is edited from the command line
  };
  cauzal::Calcular(s, false);
  ui.responder = nullptr;
  const EstadoDeCalculo& e = s.proyecto.Calculo;
  // The run's mode and method were for this run only; the user's settings stay.
  s.config = guardada;

  // A failed run prints no table: a table of zeros on stdout would pass for results down a
  // pipe. Its message is on stderr and the exit code says it; exports and the save stay.
  if (!tabla.empty() && e.EstadoCalculo == 0) {
    int tipo = tabla == "calculo" ? 3 : tabla == "resultados" ? 5 : 4;
    if (tipo != 4 || e.RedCalculada || s.proyecto.Verificando)
      std::cout << ComoTextoTabulado(ConstruirTabla(s, tipo, s.SeparadorDecimal));
  }
  for (const auto& [tipo, salida] : exportar)
    if (!ExportarTablaComando(s, ui, tipo, salida, escribirPdf)) return 2;
  if (!grabar.empty()) {
    FijarDestino(s, grabar);
    ui.responder = [](const Mensaje&) { return Respuesta::Si; };
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
  }
  return e.EstadoCalculo == 0 ? 0 : 1;
}

// --dxf ENTRADA SALIDA [--factor F]: the plan as the export command writes it, with the view
// options of the settings file. SALIDA is written as given, beside itself and renamed.
int ExportarDxf(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args) {
  const Variante v = s.variante;
  if (args.size() < 3 || args[1].rfind("--", 0) == 0 || args[2].rfind("--", 0) == 0)
    return ErrorUso(v, "--dxf necesita el archivo del proyecto y el archivo DXF");
  double factor = 1;
  for (std::size_t i = 3; i < args.size(); ++i) {
    std::optional<double> f;
    if (args[i] == "--factor" && i + 1 < args.size()) f = LeerNumeroArchivo(args[++i]);
    if (!f) return ErrorUso(v, "opción no válida para --dxf: " + args[i]);
    if (!(*f > 0)) return ErrorUso(v, "El Factor de Reducción de Textos debe ser mayor que cero");
    factor = *f;
  }
  if (!AbrirEntrada(s, ui, args[1])) return 2;
  ui.responder = nullptr;
  std::string error;
  const std::string dxf = PlanoDxf(s.proyecto, OpcionesDxfDeSesion(s, static_cast<float>(factor)));
  if (!EscribirArchivoAtomico(args[2], dxf, error)) {
    std::cerr << NombrePrograma(v) << ": No se pudo grabar el archivo " << args[2] << ": " << error
              << "\n";
    return 2;
  }
  return 0;
}

// --swmm ENTRADA SALIDA [--modo M] [--metodo K] [--forma caudales|tormenta] [--duracion MIN]
// [--intervalo MIN] [--pico F]: the design of --calcular, then the model file of the designed
// network in the form chosen; a run that failed writes nothing.
int ExportarSwmmLinea(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args) {
  const Variante v = s.variante;
  if (args.size() < 3 || args[1].rfind("--", 0) == 0 || args[2].rfind("--", 0) == 0)
    return ErrorUso(v, "--swmm necesita el archivo del proyecto y el archivo .inp");
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  OpcionesSwmm o;
  bool deTormenta = false;
  DatosAplicados datos;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    if (LeerDatoAplicado(v, args, i, datos)) continue;
    std::optional<double> n = texto.empty() ? std::nullopt : LeerNumeroArchivo(texto);
    if (a == "--forma" && (texto == "caudales" || texto == "tormenta"))
      o.forma = texto == "tormenta" ? FormaSwmm::Tormenta : FormaSwmm::Caudales;
    else if ((a == "--duracion" || a == "--intervalo" || a == "--pico") && n) {
      (a == "--duracion" ? o.tormenta.duracion : a == "--intervalo" ? o.tormenta.intervalo : o.tormenta.pico) = *n;
      deTormenta = true;
    } else if (!OpcionModoMetodo(a, texto, modo, metodo))
      return ErrorUso(v, "opción no válida para --swmm: " + a);
    ++i;
  }
  if (deTormenta && o.forma != FormaSwmm::Tormenta)
    return ErrorUso(v, "--duracion, --intervalo y --pico son opciones de --forma tormenta");
  if (o.forma == FormaSwmm::Tormenta && v != Variante::Pluvial)
    return ErrorUso(v, "--forma tormenta es solo de tormen: una red sanitaria no tiene lluvia de diseño");
  if (!AbrirParaCalcular(s, ui, args[1], datos)) return 2;
  DisenarConModo(s, ui, modo, metodo);
  std::string error;
  if (!ErrorExportacionSwmm(s.proyecto).empty()) {
    ui.Error(ErrorExportacionSwmm(s.proyecto));
    return 1;
  }
  if (std::string e = ErrorExportacionSwmm(s.proyecto, o); !e.empty()) return ErrorUso(v, e);
  if (!EscribirInp(s, args[2], error, o)) {
    ui.Error("No se pudo grabar el archivo " + args[2] + ": " + error);
    return 2;
  }
  return 0;
}

// --importar-swmm ENTRADA.inp SALIDA [--omitir] [--generales ARCHIVO]: the menu command on
// the file, then the new project saved. What the project cannot represent refuses the file
// unless --omitir leaves it out.
int ImportarSwmmLinea(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args) {
  const Variante v = s.variante;
  if (args.size() < 3 || args[1].rfind("--", 0) == 0 || args[2].rfind("--", 0) == 0)
    return ErrorUso(v, "--importar-swmm necesita el archivo .inp y el proyecto de salida");
  bool omitir = false;
  DatosAplicados datos;
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--omitir") omitir = true;
    else if (!LeerDatoAplicado(v, args, i, datos))
      return ErrorUso(v, "opción no válida para --importar-swmm: " + args[i]);
  }
  Historial h(s.proyecto);
  if (ImportarSwmm(s, h, args[1], omitir) != Resultado::Completado) return 2;
  std::cerr << NombrePrograma(v) << ": " << ui.ultimaInformacion << "\n";
  FijarDestino(s, args[2]);
  if (!AplicarDatos(s, ui, datos)) return 2;
  ui.responder = [](const Mensaje&) { return Respuesta::Si; };
  if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
  return 0;
}

// The floor of the chambers as --fondo names it.
std::optional<Banqueta> FondoDeCamara(const std::string& texto) {
  static constexpr const char* kNombres[kBanquetas] = {"plano", "deprimido", "media", "completa",
                                                       "mejorada"};
  for (int i = 0; i < kBanquetas; ++i)
    if (texto == kNombres[i]) return static_cast<Banqueta>(i);
  return std::nullopt;
}

// --linea-piezometrica ENTRADA [--modo M] [--metodo K] [--perdidas hec22|k|ninguna] [--k V]
// [--fondo F] [--nivel-descarga Z] [--revancha R]: the design of --calcular, then the table
// of the grade line check on stdout. 3 when the check has something to say about any
// segment, so that a script can tell a network that backs up from one that does not; a
// failed design prints no table.
int LineaPiezometricaLinea(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args) {
  const Variante v = s.variante;
  if (args.size() < 2 || args[1].rfind("--", 0) == 0)
    return ErrorUso(v, "--linea-piezometrica necesita el archivo del proyecto");
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  OpcionesPiezometrica o;
  DatosAplicados datos;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (LeerDatoAplicado(v, args, i, datos)) continue;
    const std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    // An empty text would read as 0.
    const std::optional<double> leido = LeerNumeroArchivo(texto);
    const bool numero = !texto.empty() && leido.has_value();
    const double n = leido.value_or(0);
    using P = OpcionesPiezometrica::Perdidas;
    if (OpcionModoMetodo(a, texto, modo, metodo)) {}
    else if (a == "--perdidas" && (texto == "hec22" || texto == "k" || texto == "ninguna"))
      o.perdidas = texto == "hec22" ? P::Hec22 : texto == "k" ? P::Coeficiente : P::Ninguna;
    else if (a == "--k" && numero) o.k = n;
    else if (const auto fondo = FondoDeCamara(texto); a == "--fondo" && fondo) o.banqueta = *fondo;
    else if (a == "--nivel-descarga" && numero) o.nivelDescarga = n;
    else if (a == "--revancha" && numero) o.revancha = n;
    else return ErrorUso(v, "opción no válida para --linea-piezometrica: " + a);
    ++i;
  }
  if (const std::string error = ErrorOpcionesPiezometrica(o); !error.empty())
    return ErrorUso(v, error);
  if (!AbrirParaCalcular(s, ui, args[1], datos)) return 2;
  DisenarConModo(s, ui, modo, metodo);
  // The run's message is on stderr; a grade line over partial results is no check.
  if (s.proyecto.Calculo.EstadoCalculo != kSinFalla) return 1;
  o.diametrosEnMilimetros = s.DiametrosEnMilimetros;
  LineaPiezometrica linea = CalcularLineaPiezometrica(s.proyecto, o);
  const bool senalado = std::any_of(linea.tramos.begin() + 1, linea.tramos.end(),
                                    [](const TramoPiezometrico& t) { return Senalado(t); });
  std::cout << ComoTextoTabulado(
                   FuentePiezometrica(s, std::move(linea), o, s.SeparadorDecimal)->Completa())
            << std::flush;
  if (!std::cout) return 2;
  return senalado ? 3 : 0;
}

// The drawing options of the settings and the session, as the windows use them.
OpcionesPerfil OpcionesPerfilDeSesion(const Sesion& s, const std::string& secuencia) {
  OpcionesPerfil o;
  AplicarTemaColor(0, o.colores);
  o.diametrosEnMm = s.DiametrosEnMilimetros;
  o.separador = s.SeparadorDecimal;
  o.titulo = s.proyecto.Generales.Titulo;
  o.subtitulo = s.proyecto.Generales.Subtitulo;
  o.secuencia = secuencia;
  return o;
}

// --perfil ENTRADA SECUENCIA SALIDA [--modo M] [--metodo K] [--exageracion N] [--caudales]:
// the design of the menu command, then the profile in the form the extension names.
int PerfilLinea(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args,
                const SalidasGraficas& salidas) {
  const Variante v = s.variante;
  if (args.size() < 4 || args[1].rfind("--", 0) == 0 || args[3].rfind("--", 0) == 0)
    return ErrorUso(v, "--perfil necesita el archivo del proyecto, la secuencia y el archivo de salida");
  const std::string& salida = args[3];
  const std::string ext = ExtensionMinuscula(salida);
  if (ext != "dxf" && ext != "pdf" && ext != "png")
    return ErrorUso(v, "--perfil: la extensión de " + salida + " debe ser .dxf, .pdf o .png");
  int modo = s.config.ModoCalculo, metodo = s.config.MetodoCalculo;
  double exageracion = 0;
  bool caudales = false, piezometrica = false;
  DatosAplicados datos;
  for (std::size_t i = 4; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    std::optional<double> n = LeerNumeroArchivo(texto);
    if (a == "--caudales" || a == "--piezometrica") {
      (a == "--caudales" ? caudales : piezometrica) = true;
      continue;
    }
    if (LeerDatoAplicado(v, args, i, datos)) continue;
    if (a == "--exageracion" && !texto.empty() && n && *n >= 0 && *n <= 1000)
      exageracion = *n;
    else if (!OpcionModoMetodo(a, texto, modo, metodo))
      return ErrorUso(v, "opción no válida para --perfil: " + a);
    ++i;
  }
  if (ext != "dxf" && !salidas.perfil)
    return ErrorUso(v, "--perfil: sin motor de dibujo para ." + ext);
  if (!AbrirParaCalcular(s, ui, args[1], datos)) return 2;
  s.config.ModoCalculo = modo;
  s.config.MetodoCalculo = metodo;
  ui.ultimaInformacion.clear();
  std::optional<std::vector<int>> filas = PrepararPerfilSecuencia(s, args[2]);
  ui.responder = nullptr;
  if (!filas) {
    // The refusals of a sequence are information messages, which the console keeps quiet.
    if (!ui.ultimaInformacion.empty()) ui.Error(ui.ultimaInformacion);
    return s.proyecto.Calculo.EstadoCalculo != 0 ? 1 : 2;
  }
  OpcionesPerfil o = OpcionesPerfilDeSesion(s, args[2]);
  o.exageracion = exageracion;
  o.verCaudales = caudales;
  if (piezometrica) {
    o.verPiezometrica = true;
    o.piezometrica = PiezometricaDelCamino(s, *filas);
  }
  const Perfil perfil = CalcularPerfil(s.proyecto, *filas, s.DiametrosEnMilimetros);
  std::string error;
  const bool escrito = ext == "dxf" ? EscribirArchivoAtomico(salida, PerfilDxf(perfil, o), error)
                                    : salidas.perfil(s, perfil, o, salida, error);
  if (!escrito) {
    ui.Error("No se pudo grabar el archivo " + salida + ": " + error);
    return 2;
  }
  return 0;
}

// --imprimir-plano ENTRADA SALIDA.pdf [--escala N] [--papel P] [--horizontal] [--factor F]:
// the plan as "Imprimir Plano" prints it, into a PDF file. The design runs first, as there.
int ImprimirPlanoLinea(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args,
                       const SalidasGraficas& salidas) {
  const Variante v = s.variante;
  if (args.size() < 3 || args[1].rfind("--", 0) == 0 || args[2].rfind("--", 0) == 0)
    return ErrorUso(v, "--imprimir-plano necesita el archivo del proyecto y el archivo PDF");
  if (ExtensionMinuscula(args[2]) != "pdf")
    return ErrorUso(v, "--imprimir-plano: la extensión de " + args[2] + " debe ser .pdf");
  OpcionesImpresionPlano o;
  DatosAplicados datos;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--horizontal") {
      o.horizontal = true;
      continue;
    }
    if (LeerDatoAplicado(v, args, i, datos)) continue;
    std::string texto = i + 1 < args.size() ? args[i + 1] : "";
    std::optional<double> n = LeerNumeroArchivo(texto);
    double ancho, alto;
    if (a == "--escala" && !texto.empty() && n && *n >= 0 && *n <= 1e7 && *n == std::floor(*n))
      o.escala = static_cast<int>(*n);
    else if (a == "--papel" && MedidasPapel(texto, ancho, alto))
      o.papel = texto;
    else if (a == "--factor" && !texto.empty() && n) {
      if (!(*n > 0)) return ErrorUso(v, "El Factor de Reducción de Textos debe ser mayor que cero");
      o.factor = static_cast<float>(*n);
    } else
      return ErrorUso(v, "opción no válida para --imprimir-plano: " + a);
    ++i;
  }
  if (!salidas.plano) return ErrorUso(v, "--imprimir-plano: sin motor de impresión");
  if (!AbrirParaCalcular(s, ui, args[1], datos)) return 2;
  // The outcome of the run does not stop the printing: the plan shows what there is.
  cauzal::Calcular(s, false);
  ui.responder = nullptr;
  std::string error;
  if (!salidas.plano(s, o, args[2], error)) {
    ui.Error("No se pudo grabar el archivo " + args[2] + ": " + error);
    return 2;
  }
  // The menu command says when a true scale crops the plan; so does the command line. The
  // page is the paper less the writer's 10 mm margins.
  double ancho = 210, alto = 297;
  MedidasPapel(o.papel, ancho, alto);
  if (o.horizontal) std::swap(ancho, alto);
  if (o.escala > 0 &&
      !DisponerPlano(s.proyecto, ancho - 20, alto - 20, o.escala,
                     OpcionesPapel(s.proyecto, OpcionesDibujo{}, o.factor).radio)
           .cabe)
    ui.Error("A la escala 1:" + std::to_string(o.escala) +
             " el plano no cabe en la hoja: se imprime su parte central.");
  return 0;
}

// --importar-texto camaras|tramos ARCHIVO PROYECTO [options] --grabar SALIDA: the menu
// command with the options in place of the form; questions are answered Yes.
int ImportarTextoDelimitado(Sesion& s, InteraccionConsola& ui, const std::vector<std::string>& args) {
  const Variante v = s.variante;
  if (args.size() < 4 || (args[1] != "camaras" && args[1] != "tramos") ||
      args[2].rfind("--", 0) == 0 || args[3].rfind("--", 0) == 0)
    return ErrorUso(v, "--importar-texto necesita camaras o tramos, el archivo de texto y el proyecto");
  const TablaImportada tabla = args[1] == "camaras" ? TablaImportada::Camaras : TablaImportada::Tramos;
  const int campos = Definicion(tabla, v).Campos();
  OpcionesTexto o;
  bool formaDada = false;  // --separador, --coma-decimal or --encabezado: nothing is guessed
  std::vector<int> columnas;
  bool conColumnas = false;
  std::string grabar;
  DatosAplicados datos;
  for (std::size_t i = 4; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto valor = [&](std::string& destino) {
      if (i + 1 >= args.size()) return false;
      destino = args[++i];
      return true;
    };
    std::string texto;
    if (a == "--separador" && valor(texto) &&
        (texto == "tab" || texto == "coma" || texto == "punto-y-coma")) {
      o.separador = texto == "tab" ? Separador::Tabulacion
                    : texto == "coma" ? Separador::Coma : Separador::PuntoYComa;
      formaDada = true;
    } else if (a == "--codificacion" && valor(texto) &&
               (texto == "auto" || texto == "windows-1252" || texto == "utf-8")) {
      o.codificacion = texto == "auto" ? Codificacion::Automatica
                       : texto == "utf-8" ? Codificacion::Utf8 : Codificacion::Windows1252;
    } else if (a == "--coma-decimal") o.comaDecimal = formaDada = true;
    else if (a == "--encabezado") o.encabezado = formaDada = true;
    else if (a == "--comillas") o.comillas = true;
    else if (a == "--grabar" && valor(grabar)) {}
    else if (LeerDatoAplicado(v, args, i, datos)) {}
    else if (a == "--columnas" && valor(texto)) {
      conColumnas = true;
      columnas.clear();
      std::size_t inicio = 0;
      for (;;) {
        std::size_t coma = texto.find(',', inicio);
        std::string n = texto.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
        std::optional<double> x = LeerNumeroArchivo(n);
        if (n.empty() || !x || *x < 0 || *x > 1000 || *x != static_cast<int>(*x))
          return ErrorUso(v, "--columnas necesita números de columna separados por comas: " + texto);
        columnas.push_back(static_cast<int>(*x));
        if (coma == std::string::npos) break;
        inicio = coma + 1;
      }
      if (static_cast<int>(columnas.size()) > campos)
        return ErrorUso(v, "--columnas da " + std::to_string(columnas.size()) +
                               " columnas y la tabla tiene " + std::to_string(campos) + " campos");
    } else return ErrorUso(v, "opción no válida para --importar-texto: " + a);
  }
  if (grabar.empty()) return ErrorUso(v, "--importar-texto necesita --grabar SALIDA");

  if (!AbrirEntrada(s, ui, args[3])) return 2;
  ui.responder = nullptr;  // every later question: Yes, said on stderr
  if (!AplicarDatos(s, ui, datos)) return 2;

  Historial h(s.proyecto);
  PedidoImportacion pedido;
  pedido.tabla = tabla;
  pedido.archivo = args[2];
  pedido.recordar = false;
  pedido.adivinar = false;
  pedido.formulario = [&](const std::string& bytes, DefinicionImportacion& d, AsignacionColumnas& as) {
    d.opciones = o;
    if (!formaDada) {
      // As the form does: what the file shows, said so that a script's log tells why.
      const OpcionesAdivinadas adivinadas = AdivinarOpciones(bytes);
      d.opciones = ConAdivinadas(o, adivinadas);
      if (const std::string t = TextoAdivinadas(adivinadas); !t.empty())
        std::cerr << NombrePrograma(v) << ": el archivo se lee con " << t << "\n";
    }
    ArchivoTexto archivo = LeerArchivoTexto(bytes, d.opciones);
    if (!conColumnas) {
      as = ProponerColumnas(d, archivo);
      return true;
    }
    as = AsignacionColumnas::Inicial(ColumnasMostradas(d, archivo), d.Campos());
    for (int c = 1; c <= d.Campos(); ++c) {
      int col = c <= static_cast<int>(columnas.size()) ? columnas[static_cast<std::size_t>(c - 1)] : 0;
      as.columna[static_cast<std::size_t>(c - 1)] = col;
      as.activa[static_cast<std::size_t>(c - 1)] = col > 0;
    }
    return true;
  };
  Resultado r = ImportarTexto(s, h, pedido);
  if (r == Resultado::Cancelado) {
    if (!ui.ultimaInformacion.empty() && ui.ultimaInformacion.find("carpeta") != std::string::npos)
      ui.Error(ui.ultimaInformacion);
    else
      ui.Error("El archivo " + args[2] + " no tiene datos que importar");
    return 2;
  }
  if (r != Resultado::Completado) return 2;
  std::cerr << NombrePrograma(v) << ": " << ui.ultimaInformacion << "\n";
  FijarDestino(s, grabar);
  ui.responder = [](const Mensaje&) { return Respuesta::Si; };
  if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
  return 0;
}

// The console's part in the GIS, CAD and LandXML options (apps/comun/linea_comandos_sig.h).
ConsolaSig ConsolaDeSig(Sesion& s, InteraccionConsola& ui) {
  ConsolaSig c;
  c.errorUso = [&s](const std::string& texto) { return ErrorUso(s.variante, texto); };
  c.error = [&ui](const std::string& texto) { ui.Error(texto); };
  c.abrirParaCalcular = [&s, &ui](const std::string& ruta) { return AbrirParaCalcular(s, ui, ruta, {}); };
  c.disenar = [&s, &ui](int modo, int metodo) { DisenarConModo(s, ui, modo, metodo); };
  c.modoMetodo = OpcionModoMetodo;
  c.grabarImportado = [&s, &ui](const std::string& ruta, const std::string& generales) {
    std::cerr << NombrePrograma(s.variante) << ": " << ui.ultimaInformacion << "\n";
    FijarDestino(s, ruta);
    DatosAplicados datos;
    datos.generales = generales;
    if (!AplicarDatos(s, ui, datos)) return 2;
    ui.responder = [](const Mensaje&) { return Respuesta::Si; };
    return GrabarProyecto(s, false) == Resultado::Completado ? 0 : 2;
  };
  return c;
}

}  // namespace

bool EsLineaDeComandos(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--", 0) == 0) return true;
  return false;
}

int EjecutarLineaDeComandos(Variante variante, int argc, char** argv,
                            const EscritorPdf& escribirPdf) {
  SalidasGraficas salidas;
  salidas.tablaPdf = escribirPdf;
  return EjecutarLineaDeComandos(variante, argc, argv, salidas);
}

int EjecutarLineaDeComandos(Variante variante, int argc, char** argv,
                            const SalidasGraficas& salidas) {
  const EscritorPdf& escribirPdf = salidas.tablaPdf;
  std::vector<std::string> args(argv + 1, argv + argc);
  // --punto-decimal, anywhere: numbers written with a period whatever the user's locale.
  char separador = salidas.separadorDecimal == ',' ? ',' : '.';
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--punto-decimal") {
      separador = '.';
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    Ayuda(variante);
    return 0;
  }
  const std::string& orden = args[0];

  InteraccionConsola ui(NombrePrograma(variante));
  Sesion s(variante, ui);
  ConfigurarPrograma(s);
  std::string fatal;
  if (!IniciarSesion(s, CarpetaDelPrograma(), fatal)) {
    std::cerr << NombrePrograma(variante) << ": " << fatal << "\n";
    return 2;
  }
  s.SeparadorDecimal = separador;
  // The settings are read, never written: a batch run lists no project among the window's
  // recent ones, and runs side by side do not race over the settings file. No option here
  // changes a setting.
  s.AlCompletarArchivo = nullptr;

  DatosAplicados datos;
  if (orden == "--nuevo") {
    if (!ArchivosYDatos(variante, args, 2, datos))
      return ErrorUso(variante, "--nuevo necesita el archivo de salida");
    FijarDestino(s, args[1]);
    if (!AplicarDatos(s, ui, datos)) return 2;
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
    return 0;
  }
  if (orden == "--convertir") {
    if (!ArchivosYDatos(variante, args, 3, datos))
      return ErrorUso(variante, "--convertir necesita el archivo de entrada y el de salida");
    // The input file is never rewritten: the offer to save the converted project over it
    // is declined, and the project is then saved to the output file.
    if (!AbrirEntrada(s, ui, args[1])) return 2;
    ui.responder = nullptr;
    FijarDestino(s, args[2]);
    if (!AplicarDatos(s, ui, datos)) return 2;
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
    return 0;
  }
  const char* importar =
      variante == Variante::Pluvial ? "--importar-sanitario" : "--importar-pluvial";
  if (orden == importar) {
    if (!ArchivosYDatos(variante, args, 3, datos))
      return ErrorUso(variante, std::string(importar) +
                                    " necesita el archivo de entrada y el de salida");
    if (ImportarProyecto(s, args[1]) != Resultado::Completado) {
      // A refused file is told with an information message, which the console does not
      // show by itself; read errors have already been shown.
      if (!ui.ultimaInformacion.empty()) ui.Error(ui.ultimaInformacion);
      return 2;
    }
    FijarDestino(s, args[2]);
    if (!AplicarDatos(s, ui, datos)) return 2;
    if (GrabarProyecto(s, false) != Resultado::Completado) return 2;
    return 0;
  }
  if (orden == "--importar-sanitario" || orden == "--importar-pluvial")
    return ErrorUso(variante, orden + " es una opción de " +
                                  NombrePrograma(variante == Variante::Pluvial
                                                     ? Variante::Sanitario
                                                     : Variante::Pluvial));
  if (orden == "--mostrar-generales") {
    if (args.size() != 2) return ErrorUso(variante, "--mostrar-generales necesita el archivo del proyecto");
    if (!AbrirEntrada(s, ui, args[1])) return 2;
    std::cout << ArchivoGenerales(s.proyecto, s.DiametrosEnMilimetros) << std::flush;
    return std::cout ? 0 : 2;
  }
  if (orden == "--calcular") return Calcular(s, ui, args, escribirPdf);
  if (orden == "--dxf") return ExportarDxf(s, ui, args);
  if (orden == "--swmm") return ExportarSwmmLinea(s, ui, args);
  if (orden == "--importar-swmm") return ImportarSwmmLinea(s, ui, args);
  if (orden == "--linea-piezometrica") return LineaPiezometricaLinea(s, ui, args);
  if (orden == "--perfil") return PerfilLinea(s, ui, args, salidas);
  if (orden == "--imprimir-plano") return ImprimirPlanoLinea(s, ui, args, salidas);
  if (orden == "--importar-texto") return ImportarTextoDelimitado(s, ui, args);
  int codigo = 0;
  if (EjecutarOpcionSig(s, ConsolaDeSig(s, ui), args, codigo)) return codigo;
  return ErrorUso(variante, "opción desconocida: " + orden);
}

}  // namespace cauzal
