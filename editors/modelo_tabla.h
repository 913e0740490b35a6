// The project table an editor shows, as a Qt table model: it reads the cells straight from
// the project (no copy of the grid), so a table of any size opens at once and the view only
// asks for the rows on screen.
#pragma once

#include <QAbstractTableModel>

#include "edit/tabla_editor.h"

namespace cauzal::gui {

class ModeloTabla : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModeloTabla(const Proyecto& p, const DisenoEditor& d, Separadores s, QObject* padre = nullptr)
      : QAbstractTableModel(padre), p_(p), d_(d), s_(s), filas_(FilasDe(p, d)) {}

  int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : filas_; }
  int columnCount(const QModelIndex& padre = {}) const override {
    return padre.isValid() ? 0 : d_.Columnas();
  }
  QVariant data(const QModelIndex& i, int rol) const override;
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;

  // After the project changed: every cell again, the rows anew when their number changed.
  void Refrescar();
  const DisenoEditor& Diseno() const { return d_; }

 private:
  const Proyecto& p_;
  const DisenoEditor& d_;
  Separadores s_;
  int filas_;
};

}  // namespace cauzal::gui
