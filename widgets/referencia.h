// The reference window: lists a reference table of fixed-length records page by page,
// lets the user browse and search it, and hands back the first field of the chosen record.
#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/referencias.h"
#include "model/sesion.h"

class QScrollBar;

namespace cauzal::gui {

class InteraccionQt;
class BotonImagen;

// What the caller states before opening the window. The first visible record and the
// current row come back updated, so a dialog may keep them between openings.
struct DescripcionReferencia {
  TablaReferencia tabla;    // file name (looked up in the program folders), fields, title
  std::string archivo;      // full path; empty: the table's file in the program folders
  QPoint posicion;          // top-left corner on the screen, pixels
  bool centrada = false;    // centred on the screen instead
  int filasVisibles = 14;
  int primerRegistro = 1;   // 1-based
  int filaActual = 1;       // 1-based row within the page
  bool eligeCierra = true;  // choosing a row closes the window
};

// The page shown and the current row, with the moves of the keys (records 1-based).
struct PaginaReferencia {
  int registros = 0;
  int visibles = 14;
  int primero = 1;
  int actual = 1;

  // On opening: no more visible rows than records, a full page inside the file, the
  // current row inside the records.
  void Normalizar();
  int Registro() const { return primero + actual - 1; }
  int UltimoPrimero() const { return std::max(1, registros - visibles + 1); }

  void Arriba();    // past row 1 wraps to the last row
  void Abajo();     // past the last row wraps to row 1
  void Inicio() { actual = 1; }
  void Fin() { actual = std::max(1, visibles); }
  void PaginaAnterior();
  void PaginaSiguiente();
  void PrimerRegistro();
  void UltimoRegistro();
  // The page (of `visibles` records, kept full at the end) that holds record r.
  void MostrarRegistro(int r);
};

// The search of the window over the records' fields. Starts after `actual` and wraps
// (backwards: before it, then from the last record); compares in capitals. Without
// `parecido` the first record whose field, or fields joined by single spaces, contain the
// text; with it, the record whose field best keeps the text's characters in order (the
// first of equal scores). Nothing when none matches.
std::optional<int> BuscarReferencia(const std::vector<std::vector<std::string>>& registros,
                                    int actual, const std::string& texto, bool parecido,
                                    bool atras);

// Text, best-match and backwards options of the search; kept between openings.
struct OpcionesBusqueda {
  std::string texto;
  bool parecido = false;
  bool atras = false;
};

class Ventana : public QDialog {
  Q_OBJECT

 public:
  // Reads the file; Abierta() is false when it cannot be read.
  Ventana(Sesion& sesion, InteraccionQt& ui, const DescripcionReferencia& descripcion,
          QWidget* padre = nullptr);

  bool Abierta() const { return abierta_; }
  const PaginaReferencia& Pagina() const { return pagina_; }
  // The value chosen (Enter, double click, "CONTROLTAB" for Ctrl+Tab), if any.
  const std::optional<std::string>& Valor() const { return valor_; }

  // F3 (with `inicial` as the proposed text when a key opened it) and Shift+F3.
  void Buscar(bool repetir, const QString& inicial = {});
  void Elegir();

  // The search dialog ("Búsqueda"); tests replace it. False when cancelled.
  std::function<bool(OpcionesBusqueda&)> pedirBusqueda;
  static OpcionesBusqueda busqueda;

 signals:
  void Elegido(const QString& valor);

 private:
  friend class ListaReferencia;
  void Dibujar(QPainter& p);
  void Tecla(QKeyEvent* evento);
  void Clic(int y, bool doble);
  void Refrescar();
  int Paso() const;
  int Ancho(int campo) const;

  Sesion& sesion_;
  InteraccionQt& ui_;
  DescripcionReferencia descripcion_;
  std::vector<std::vector<std::string>> registros_;
  PaginaReferencia pagina_;
  QWidget* lista_ = nullptr;
  QScrollBar* barra_ = nullptr;
  QFont fuente_;
  std::optional<std::string> valor_;
  bool abierta_ = false;
};

// Opens the window modally. The value chosen, or nothing when it was closed without
// choosing or the file could not be read (then the message has been shown).
std::optional<std::string> AbrirReferencia(Sesion& sesion, InteraccionQt& ui,
                                           DescripcionReferencia& descripcion,
                                           QWidget* padre = nullptr);

}  // namespace cauzal::gui
