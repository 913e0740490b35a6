// "Presentación Preliminar": the pages of a print job drawn on screen, in one of three
// layouts (every page, one page, one band), where a click on a page excludes it from
// printing. Pages are drawn when they are shown; nothing is kept per page.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "model/interaccion.h"

class QScrollBar;

namespace cauzal::gui {

class DocumentoImpresion;
class LienzoPaginas;

class VistaPrevia : public QDialog {
  Q_OBJECT

 public:
  // `imprimir` runs "Im&primir" after the user confirmed it.
  VistaPrevia(DocumentoImpresion& documento, Interaccion& ui, std::function<void()> imprimir,
              QWidget* padre = nullptr);

  int Modo() const { return modo_; }
  int PaginaActual() const { return actual_; }  // 1-based, the first page shown
  // The pages shown (0-based) and where, in the canvas's pixels.
  std::vector<std::pair<int, QRect>> PaginasVisibles() const;
  void IrA(int pagina);
  void IncluirTodas(bool incluir);
  QWidget* Lienzo() const;
  QScrollBar* Barra() const { return barra_; }

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void ActualizarTitulo();
  int Paso() const;

  DocumentoImpresion& documento_;
  Interaccion& ui_;
  std::function<void()> imprimir_;
  LienzoPaginas* lienzo_;
  QScrollBar* barra_;
  int modo_ = 0;
  int actual_ = 1;
};

}  // namespace cauzal::gui
