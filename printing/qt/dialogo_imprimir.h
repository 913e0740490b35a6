// "Imprimir Tabla": scope, layout, shading, lines, repeated headers and enlargement of a
// table print, with print, preview, export, printer set-up, margins and font.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "model/sesion.h"
#include "printing/qt/documento_impresion.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cauzal::gui {

class DialogoImprimirTabla : public QDialog {
  Q_OBJECT

 public:
  DialogoImprimirTabla(Sesion& sesion, const TablaTexto& tabla, const RangoTabla& seleccion,
                       QWidget* padre = nullptr);
  ~DialogoImprimirTabla() override;

  // Takes the dialog into the job and paginates it; false (the message shown) when there
  // is nothing to print.
  bool Tomar();
  // The buttons.
  void Imprimir();
  void Preview();
  void Exportar();

  DocumentoImpresion& Documento() { return documento_; }
  QPrinter& Impresora() { return impresora_; }
  bool HayImpresora() const { return hayImpresora_; }

 private:
  void MostrarPapel();
  RangoTabla RangoFilas() const;
  // Sends the pages to the printer (or PDF file) the user picks; false when cancelled.
  bool ElegirEImprimir(bool repaginar);

  Sesion& sesion_;
  RangoTabla seleccion_;
  DocumentoImpresion documento_;
  QPrinter impresora_;
  bool hayImpresora_ = false;
  QRadioButton* toda_;
  QRadioButton* seleccion_op_;
  QRadioButton* modos_[3];  // modes 0, 2, 1 in the order shown
  QCheckBox* sombra_;
  QCheckBox* lineas_;
  QCheckBox* cabeceras_;
  QCheckBox* columnasFijas_;
  QCheckBox* ajustar_;
  QLineEdit* amplia_[2];
  QLabel* papel_;
  QLabel* avance_;
};

}  // namespace cauzal::gui
