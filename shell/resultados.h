// The results window: the calculation table, the results table or the quantities of
// work as a read-only grid sized to its content, with text search and copying.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tabla_texto.h"
#include "model/sesion.h"
#include "printing/trabajo_impresion.h"

namespace cauzal::gui {

class InteraccionQt;
class RejillaFija;
class BotonImagen;

// Next cell whose text contains `texto` (compared in capitals), scanning from the cell
// after (fila, columna) left to right and top to bottom, wrapping to the top left cell;
// the starting cell itself is the last one looked at. Header cells count.
std::optional<std::pair<int, int>> BuscarCelda(int filas, int columnas,
                                               const std::function<std::string(int, int)>& celda,
                                               int fila, int columna, const std::string& texto);
std::optional<std::pair<int, int>> BuscarCelda(const std::vector<std::vector<std::string>>& celdas,
                                               int fila, int columna, const std::string& texto);

class Resultados : public QDialog {
  Q_OBJECT

 public:
  // The window over a table whose cells are written as they are shown (a results table of
  // the project: FuenteResultados), or over a table already written out.
  Resultados(std::unique_ptr<FuenteTabla> tabla, Sesion& sesion, InteraccionQt& ui,
             QWidget* padre = nullptr);
  Resultados(const TablaTexto& tabla, Sesion& sesion, InteraccionQt& ui, QWidget* padre = nullptr);

  // F3 (conDesplazamiento false) and Shift+F3 (true): the search of the grid.
  void BusquedaGrid(bool conDesplazamiento);
  // Sizes the grid to the table within the screen and the window around it, leaving
  // `espacio` pixels below the grid for the buttons.
  void AjustarFormAlGrid(int espacio);

  // The print request of the table: the print dialog over the grid's selection (the whole
  // table is written out for the dialog, and dropped with it).
  void Imprimir();
  // The grid's selected block (a single cell when nothing more is selected).
  RangoTabla Seleccion() const;

  RejillaFija* Rejilla() const { return rejilla_; }
  const std::string& TextoBuscado() const { return textoBuscado_; }

 private:
  Sesion& sesion_;
  InteraccionQt& ui_;
  RejillaFija* rejilla_;
  QWidget* banda_;
  std::vector<BotonImagen*> botones_;
  std::string textoBuscado_;
};

}  // namespace cauzal::gui
