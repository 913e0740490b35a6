// Printing, preview and export of any table, for every window that shows one.
//
// A window prints its table in one call:
//
//   TablaTexto t;                       // the texts exactly as the grid shows them
//   t.filasFijas = 2; t.columnasFijas = 1;
//   t.celdas = {...};                   // [row][column], header rows first
//   t.alineaciones = {...};             // per column, data cells (header rows are centred)
//   t.resaltadas = {...};               // cells printed in a grey box
//   t.lineasTitulo = {"Tabla de Tramos [Pluvial]", titulo, subtitulo};
//   t.altoTitulo = 2.5;                 // cm above the table on the first pages
//   t.archivoExportacion = "TRAMOS.TXT";
//   gui::ImprimirTabla(this, sesion, ui, t, seleccion);
//
// `seleccion` is the grid's selected block (0-based, header rows and columns counted); a
// block of one row or one column means the whole table. A grid on a Qt model can build its
// TablaTexto with TablaDesdeModelo. The dialog offers "&Imprimir" (any printer, or a PDF
// file), "Pre&view", "E&xportar" (.xlsx or the tab text, by the option "Exportación Directa
// (DDE)"), the printer set-up, the margins and the table font; the margins go back to the
// settings when it closes.
#pragma once

#include <QAbstractItemModel>
#include <QItemSelection>
#include <string>
#include <vector>

#include "engine/tabla_texto.h"
#include "model/sesion.h"
#include "printing/trabajo_impresion.h"

class QWidget;

namespace cauzal::gui {

void ImprimirTabla(QWidget* padre, Sesion& sesion, const TablaTexto& tabla,
                   const RangoTabla& seleccion = {});

// A TablaTexto from a model: the horizontal header texts, split at line breaks, become the
// header rows (centred); then one row per model row with its display texts; the alignment
// of each column is read from the model's first row.
TablaTexto TablaDesdeModelo(const QAbstractItemModel& modelo, int columnasFijas,
                            std::vector<std::string> lineasTitulo, double altoTitulo,
                            std::string archivoExportacion);

// The block that holds every selected block of a grid, as `seleccion` above: the grid's rows
// moved down by the `filasFijas` header rows of its TablaTexto. {0, 0, 0, 0} with no selection.
RangoTabla RangoDeSeleccion(const QItemSelection& seleccion, int filasFijas);

// The job of `tabla` as the print dialog would start it (no dialog): for the command line
// and the benchmarks.
TrabajoImpresion TrabajoPorOmision(const Sesion& sesion, const TablaTexto& tabla);

// A PDF of `tabla` with the default print settings on the default paper, without a screen:
// the command line's export. Makes the application object it needs (on the offscreen
// platform) when there is none. False with `error` set when it cannot be written.
bool EscribirPdfSinPantalla(const Sesion& sesion, const TablaTexto& tabla,
                            const std::string& ruta, std::string& error);

}  // namespace cauzal::gui
