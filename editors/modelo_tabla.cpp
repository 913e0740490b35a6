#include "editors/modelo_tabla.h"

namespace cauzal::gui {

QVariant ModeloTabla::data(const QModelIndex& i, int rol) const {
  if (!i.isValid() || i.row() >= filas_) return {};
  const int col = i.column() + 1;
  switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(TextoCelda(p_, d_, i.row() + 1, col, s_));
    case Qt::TextAlignmentRole: {
      int a = d_.Columna(col).alineacion;
      Qt::Alignment h = a == 0 ? Qt::AlignLeft : a == 2 ? Qt::AlignHCenter : Qt::AlignRight;
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default: return {};
  }
}

QVariant ModeloTabla::headerData(int seccion, Qt::Orientation o, int rol) const {
  if (o == Qt::Vertical) {
    if (rol == Qt::DisplayRole) return seccion + 1;
    return {};
  }
  if (seccion < 0 || seccion >= d_.Columnas()) return {};
  if (rol == Qt::DisplayRole) {
    const ColumnaEditor& c = d_.Columna(seccion + 1);
    return QString::fromStdString(c.linea1) + "\n" + QString::fromStdString(c.linea2);
  }
  if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags ModeloTabla::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (i.isValid() && d_.Editable(i.column() + 1)) f |= Qt::ItemIsEditable;
  return f;
}

void ModeloTabla::Refrescar() {
  const int filas = FilasDe(p_, d_);
  if (filas != filas_) {
    beginResetModel();
    filas_ = filas;
    endResetModel();
    return;
  }
  if (filas_ > 0) emit dataChanged(index(0, 0), index(filas_ - 1, d_.Columnas() - 1));
}

}  // namespace cauzal::gui
