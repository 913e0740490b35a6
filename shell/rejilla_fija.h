// A read-only grid of texts with fixed header rows and fixed columns that stay in view
// while the rest scrolls: four views of one model (corner, header band, side band and
// body) kept in step. Used by the windows that show a TablaTexto.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>

#include "engine/tabla_texto.h"

class QTableView;
class QItemSelectionModel;

namespace cauzal::gui {

// A TablaTexto as a table model: header cells centred on a grey ground, data cells
// aligned by column, highlighted cells in their own colours.
class ModeloTablaTexto : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModeloTablaTexto(TablaTexto tabla, QObject* padre = nullptr);

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol) const override;

  const TablaTexto& Tabla() const { return tabla_; }
  bool EsFija(int fila, int columna) const {
    return fila < tabla_.filasFijas || columna < tabla_.columnasFijas;
  }

 private:
  const CeldaResaltada* Resaltada(int fila, int columna) const;

  TablaTexto tabla_;
  std::vector<int> resaltadas_;  // index into tabla_.resaltadas per cell, -1 for none
};

class RejillaFija : public QFrame {
  Q_OBJECT

 public:
  explicit RejillaFija(QWidget* padre = nullptr);

  void FijarTabla(const TablaTexto& tabla);
  const TablaTexto& Tabla() const { return modelo_->Tabla(); }
  ModeloTablaTexto* Modelo() const { return modelo_; }

  // Every column as wide as its widest text written " " + text + " " in the grid's font,
  // and the row height from that font.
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
