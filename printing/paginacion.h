// The print engine's arithmetic, free of any drawing surface: the page geometry, the split
// of a table into pages (bands of rows, left to right within a band), the place of every
// row, column, title and number on a page, and the cutting of a text to its cell.
//
// Text is measured through a callback, so the printer, the PDF writer and the preview get
// the same pages as long as they measure alike. All lengths are twips.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tabla_texto.h"
#include "model/interaccion.h"
#include "printing/trabajo_impresion.h"

namespace cauzal {

inline constexpr int kMaxPaginas = 32700;

// The printable area of the paper and where it lies on the sheet.
struct Papel {
  double ancho = 11520, alto = 15077;                // printable area
  double desplazamientoX = 0, desplazamientoY = 0;   // from the sheet's edge to that area
  double anchoHoja = 0, altoHoja = 0;  // the whole sheet; 0: the area plus twice its offsets
  double AnchoHoja() const { return anchoHoja > 0 ? anchoHoja : ancho + 2 * desplazamientoX; }
  double AltoHoja() const { return altoHoja > 0 ? altoHoja : alto + 2 * desplazamientoY; }
};

struct GeometriaPagina {
  double anchoPagina = 11520, altoPagina = 15077;
  double desplazamientoX = 0, desplazamientoY = 0;
  // Net margins: left and top measured from the printable area (never below 0), right and
  // bottom as given.
  double margenIzquierdo = 0, margenSuperior = 0, margenDerecho = 0, margenInferior = 0;
  double bloqueTitulo = 0;
};

GeometriaPagina CalcularGeometria(const TrabajoImpresion& t, const Papel& p);

// What the engine needs of a grid besides its texts, before enlargement.
struct MedidasRejilla {
  int filasFijas = 0, columnasFijas = 0;
  double altoFila = 0;          // twips
  std::vector<double> anchos;   // twips per column
};

// Width of a text in twips, in the header font (negrita true) or the data font.
using MedirTexto = std::function<double(std::string_view texto, bool negrita)>;

// Column widths from the widest text of each column written " " + text + " " (header
// cells in the header font), plus one screen pixel for the grid line; the row height is
// the data font's line height plus four pixels. `altoLetra` is that line height in twips.
MedidasRejilla MedirTabla(const TablaTexto& tabla, const MedirTexto& medir, double altoLetra);

struct PaginaImpresion {
  int filaInicial = 0, columnaInicial = 0, filaFinal = 0, columnaFinal = 0;
  bool excluida = false;
};

struct ListaPaginas {
  std::vector<PaginaImpresion> paginas;
  int paginasPorBanda = 1;
  int bandas = 1;
  int Cuantas() const { return static_cast<int>(paginas.size()); }
  int Incluidas() const;
};

struct Paginacion {
  ListaPaginas lista;
  // Shown to the user when set. With an empty list the job cannot be printed at all.
  std::optional<Mensaje> mensaje;
};

// The pages of the job's range. Refuses (empty list and a message) a job with a negative
// margin, or whose usable page cannot hold one row or has no width; stops at 32,700 pages
// with a message.
Paginacion PaginarTabla(const TrabajoImpresion& t, const GeometriaPagina& g,
                        const MedidasRejilla& m);

// "Ajustar al ancho": the factor (at most 1) by which everything of the page is drawn so
// that the columns of the range (and the fixed ones repeated before them) fit the page's
// width on one page across.
double EscalaAjusteAncho(const TrabajoImpresion& t, const GeometriaPagina& g,
                         const MedidasRejilla& m);

// The page as seen when drawn `escala` times its size: every length divided by it. Paginating
// on it and drawing scaled by `escala` puts the same margins on paper.
GeometriaPagina GeometriaAEscala(GeometriaPagina g, double escala);

// The longest leading part of `texto` (whole UTF-8 characters) narrower than `ancho`;
// empty when none is.
std::string AjustarTexto(std::string_view texto, double ancho,
                         const std::function<double(std::string_view)>& medir);

// Where everything of one page goes. A page across the first one shows the fixed columns
// again at its left when the job repeats them (and they take at most half its width). Drawing surfaces only paint what this says.
struct DisposicionPagina {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the table's box
  std::string numero;                      // "Pag. k de n", or empty
  double yNumero = 0;                      // its top; right-aligned at xNumero
  double xNumero = 0;
  struct Titulo {
    std::string texto;
    double y;
  };
  std::vector<Titulo> titulos;            // at x0, in the title font, bold
  struct Fila {
    int fila;
    double y;  // top
  };
  std::vector<Fila> filas;                // rows drawn, top to bottom
  struct Columna {
    int columna;
    double x, ancho;  // left edge and width, enlarged
  };
  std::vector<Columna> columnas;          // columns drawn, left to right
  double xFinFijas = 0;        // right edge of the fixed columns, when the page shows them
  double yFinCabecera = 0;     // bottom of the header rows, when the page shows them
  std::vector<double> lineasGruesas;  // y of the thick lines under the header rows
};

// The layout of page `indice` (0-based) of `lista`. `altoTitulos` is the height of the
// non-empty title lines as printed one under the other.
DisposicionPagina ComponerPagina(const TrabajoImpresion& t, const GeometriaPagina& g,
                                 const MedidasRejilla& m, const ListaPaginas& lista, int indice,
                                 double altoLineaTitulo);

}  // namespace cauzal
