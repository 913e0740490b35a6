// The user's guide: HTML pages in the folder "ayuda" of the program folder, shown in
// one help window at the page of a context number.
#pragma once

#include <QWidget>
#include <string>

class QTextBrowser;

namespace cauzal {
class Interaccion;
}

namespace cauzal::gui {

// Page (with its anchor) of a help context: 0 contents, 1 general data, 2 chamber and
// segment dialogs, 5 table editors, 6 reference window, 7 automatic network and
// renumbering, 10 rain curves, 15 results and profiles, 17 colour schemes, 21 coordinate
// snapping, 27 keyboard commands, 30 plan extents, 31 tips, 32 about. Any other number
// gives the contents.
QString PaginaDeContexto(int contexto);

// Help contexts of the main window's own commands: the contents and the keyboard page.
inline constexpr int kContextoContenido = 0;
inline constexpr int kContextoTeclado = 27;
// Pages of windows that have no context number of their own.
inline constexpr int kContextoDimensionesPlano = 30;
inline constexpr int kContextoPistas = 31;
inline constexpr int kContextoAcerca = 32;
inline constexpr int kContextoEsquemas = 17;

class Ayuda : public QWidget {
  Q_OBJECT

 public:
  explicit Ayuda(const QString& carpetaAyuda, QWidget* padre = nullptr);

  // Shows the page of `contexto`; false when the page is not there.
  bool Mostrar(int contexto);
  QTextBrowser* Navegador() const { return navegador_; }

 private:
  QString carpeta_;
  QTextBrowser* navegador_;
};

// Opens (or brings up) the program's help window at a context. A missing guide is
// reported with a message.
void MostrarAyuda(QWidget* ventana, const std::string& carpetaPrograma, int contexto,
                  Interaccion& ui);

// F1 anywhere in `ventana` opens the help at `contexto`.
void AyudaConF1(QWidget* ventana, const std::string& carpetaPrograma, int contexto,
                Interaccion& ui);

}  // namespace cauzal::gui
