// The print job of a table: what to print (the grid's range), how (fonts, margins,
// enlargement, shading, lines, repeated headers, page numbers, footer) and the title block.
// Filled by the table that prints; the dialog changes it; the engine reads it.
//
// Lengths on the page are twips (1440 per inch); margins and the title block are kept in
// centimetres as the settings hold them (1 cm = 567 twips).
#pragma once

#include <string>
#include <vector>

#include "engine/tabla_texto.h"
#include "model/configuracion.h"
#include "model/sesion.h"

namespace cauzal {

inline constexpr double kTwipsPorCm = 567;
inline constexpr double kTwipsPorPunto = 20;

struct FuenteImpresion {
  std::string nombre = "Arial";
  int tamano = 9;  // points
};

// Grid cells to print or export, 0-based, header rows and columns counted, both ends in.
struct RangoTabla {
  int fila1 = 0, fila2 = -1;
  int columna1 = 0, columna2 = -1;
};

struct TrabajoImpresion {
  FuenteImpresion fuenteEncabezado;  // header cells: fixed rows and fixed columns
  FuenteImpresion fuenteDatos;       // data cells and the page number
  FuenteImpresion fuenteTitulos;     // the title lines
  std::vector<std::string> Titulos;  // top of the first page; empty lines are skipped
  RangoTabla rango;
  double margenIzquierda = 0.5, margenSuperior = 0.5;  // cm
  double margenDerecha = 0.5, margenInferior = 0.5;
  double ampliacionHorizontal = 1, ampliacionVertical = 1;  // 1 = 100 %
  double altoTitulo = 0;  // cm reserved above the table on the first band of pages
  bool sombreado = true;
  bool lineas = true;
  bool repetirCabeceras = true;
  // The fixed columns ("De", "A") again at the left of every page across, so that each
  // page's rows can be told apart.
  bool repetirColumnas = true;
  // The whole range of columns shrunk (texts and rows alike) to the page's width.
  bool ajustarAncho = false;
  int modo = 0;  // preview layout: 0 complete table, 1 page by page, 2 bands
  std::string ArchivoExportacion;
  bool numerarPaginas = true;
  std::string pie;  // one line at the bottom left of every page
};

// "Cauzal 3.6, " and the web address.
std::string PieDeImpresion(const std::string& web);

// The job for `tabla` as every table fills it: the table font of the settings for the three
// fonts, the settings' margins, the table's title lines and title block, page numbers on,
// the whole table as the range, and the user's last dialog choices. `archivoExportacion`
// is the last export path (the export's dialog proposes its own name: RutaDeSalida).
TrabajoImpresion TrabajoParaTabla(const TablaTexto& tabla, const Configuracion& config,
                                  const PreferenciasImpresion& preferencias,
                                  const std::string& archivoExportacion, const std::string& web);

// The range a grid selection asks for: every row when the selection spans a single row
// (or there is none), every column when it spans a single column. Rows and columns
// outside the table are brought inside it.
RangoTabla RangoDeSeleccion(const TablaTexto& tabla, const RangoTabla& seleccion);

// The whole table.
RangoTabla TodaLaTabla(const TablaTexto& tabla);

// What the table is called in the names of its files: its caption, else its first title
// line, as NombreDeDocumento leaves it ("Tabla de Resultados").
std::string NombreDeTabla(const TablaTexto& tabla);

}  // namespace cauzal
