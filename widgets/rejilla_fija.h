// A read-only grid of texts with fixed header rows and fixed columns that stay in view
// while the rest scrolls: four views of one model (corner, header band, side band and
// body) kept in step. Used by the windows that show a results table. The model asks its
// FuenteTabla for the text of a cell when a view draws it, so a table of any size opens
// at once and holds no text of its rows.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <memory>
#include <unordered_map>

#include "engine/tabla_texto.h"

class QTableView;
class QItemSelectionModel;

namespace cauzal::gui {

// A table as a table model: header cells centred on a grey ground, data cells aligned by
// column, highlighted cells in their own colours.
class ModeloTablaTexto : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModeloTablaTexto(std::unique_ptr<FuenteTabla> fuente, QObject* padre = nullptr);

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol) const override;

  const FuenteTabla& Fuente() const { return *fuente_; }
  bool EsFija(int fila, int columna) const {
    return fila < fuente_->FilasFijas() || columna < fuente_->ColumnasFijas();
  }

 private:
  const CeldaResaltada* Resaltada(int fila, int columna) const;

  std::unique_ptr<FuenteTabla> fuente_;
  // The highlighted cells by row x columns + column: an index into the table's list.
  std::unordered_map<long long, int> resaltadas_;
};

class RejillaFija : public QFrame {
  Q_OBJECT

 public:
  explicit RejillaFija(QWidget* padre = nullptr);

  void FijarTabla(std::unique_ptr<FuenteTabla> fuente);
  void FijarTabla(const TablaTexto& tabla);
  const FuenteTabla& Fuente() const { return modelo_->Fuente(); }
  ModeloTablaTexto* Modelo() const { return modelo_; }

  // Every column as wide as its widest text written " " + text + " " in the grid's font,
  // and the row height from that font. In a font whose digits are all equally wide only
  // the texts the table names as candidates are measured.
  void AjustarColumnas();
  int AltoFila() const;
  // The size that shows the whole table (frame included).
  QSize TamanoTabla() const;

  // The current cell (0-based, header rows and columns counted) and the selection.
  QModelIndex CeldaActual() const;
  void IrACelda(int fila, int columna);
  // The selected block as tab-separated lines, and copying it to the clipboard.
  QString TextoSeleccion() const;
  void Copiar() const;

  QTableView* Cuerpo() const { return cuerpo_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  void Distribuir();

  ModeloTablaTexto* modelo_ = nullptr;
  QItemSelectionModel* seleccion_ = nullptr;
  QTableView* esquina_;
  QTableView* encabezado_;
  QTableView* lateral_;
  QTableView* cuerpo_;
  std::vector<int> anchos_;  // pixels per column, grid line included
};

}  // namespace cauzal::gui
