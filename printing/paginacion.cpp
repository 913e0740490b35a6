#include "printing/paginacion.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/numeros.h"

namespace cauzal {

namespace {

constexpr double kTwipsPorPixel = 15;  // one screen pixel at 96 dots per inch

std::string Centimetros(double twips) { return FormatoMascara(twips / kTwipsPorCm, "0.00"); }

double AnchoUtil(const GeometriaPagina& g) {
  return g.anchoPagina - g.margenIzquierdo - g.margenDerecho;
}

double AnchoColumnas(const TrabajoImpresion& t, const MedidasRejilla& m, int desde, int hasta) {
  double w = 0;
  for (int c = std::max(0, desde); c <= hasta && c < static_cast<int>(m.anchos.size()); ++c)
    w += m.anchos[static_cast<std::size_t>(c)] * t.ampliacionHorizontal;
  return w;
}

// True when a page whose columns start at `inicioColumna` shows the fixed columns before
// them. They are left out when they would take more than half the page's width: the page
// would then hold almost nothing else.
bool RepiteFijas(const TrabajoImpresion& t, const GeometriaPagina& g, const MedidasRejilla& m,
                 int inicioColumna) {
  const int CF = m.columnasFijas;
  return t.repetirColumnas && CF > 0 && inicioColumna >= CF &&
         AnchoColumnas(t, m, 0, CF - 1) <= AnchoUtil(g) / 2;
}

Mensaje Aviso(std::string texto) {
  Mensaje m;
  m.texto = std::move(texto);
  m.titulo = "Imprimir";
  m.icono = Icono::Exclamacion;
  return m;
}

}  // namespace

GeometriaPagina CalcularGeometria(const TrabajoImpresion& t, const Papel& p) {
  GeometriaPagina g;
  g.anchoPagina = p.ancho;
  g.altoPagina = p.alto;
  g.desplazamientoX = p.desplazamientoX;
  g.desplazamientoY = p.desplazamientoY;
  g.margenIzquierdo = std::max(0.0, t.margenIzquierda * kTwipsPorCm - p.desplazamientoX);
  g.margenSuperior = std::max(0.0, t.margenSuperior * kTwipsPorCm - p.desplazamientoY);
  g.margenDerecho = t.margenDerecha * kTwipsPorCm;
  g.margenInferior = t.margenInferior * kTwipsPorCm;
  g.bloqueTitulo = t.altoTitulo * kTwipsPorCm;
  return g;
}

MedidasRejilla MedirTabla(const TablaTexto& tabla, const MedirTexto& medir, double altoLetra) {
  MedidasRejilla m;
  m.filasFijas = std::min(tabla.filasFijas, tabla.Filas());
  m.columnasFijas = std::min(tabla.columnasFijas, tabla.Columnas());
  m.altoFila = altoLetra + 4 * kTwipsPorPixel;
  m.anchos.assign(static_cast<std::size_t>(tabla.Columnas()), 0);
  // Long tables repeat the same few texts in a column: measure each text once per font.
  std::unordered_map<std::string, double> medidos[2];
  std::string celda;
  for (int f = 0; f < tabla.Filas(); ++f) {
    const auto& fila = tabla.celdas[static_cast<std::size_t>(f)];
    for (int c = 0; c < tabla.Columnas() && c < static_cast<int>(fila.size()); ++c) {
      bool fija = f < m.filasFijas || c < m.columnasFijas;
      celda.assign(" ").append(fila[static_cast<std::size_t>(c)]).append(" ");
      auto& cache = medidos[fija ? 1 : 0];
      auto it = cache.find(celda);
      if (it == cache.end()) it = cache.emplace(celda, medir(celda, fija)).first;
      double& ancho = m.anchos[static_cast<std::size_t>(c)];
      ancho = std::max(ancho, it->second);
    }
  }
  for (double& a : m.anchos) a += kTwipsPorPixel;
  return m;
}

int ListaPaginas::Incluidas() const {
  return static_cast<int>(
      std::count_if(paginas.begin(), paginas.end(), [](const auto& p) { return !p.excluida; }));
}

Paginacion PaginarTabla(const TrabajoImpresion& t, const GeometriaPagina& g,
                        const MedidasRejilla& m) {
  Paginacion resultado;
  ListaPaginas& lista = resultado.lista;
  if (t.margenIzquierda < 0 || t.margenDerecha < 0 || t.margenSuperior < 0 ||
      t.margenInferior < 0) {
    resultado.mensaje = Aviso("Las márgenes de impresión no pueden ser negativas");
    return resultado;
  }
  const int columnas = static_cast<int>(m.anchos.size());
  const int r1 = std::max(0, t.rango.fila1), r2 = t.rango.fila2;
  const int c1 = std::max(0, t.rango.columna1), c2 = std::min(t.rango.columna2, columnas - 1);
  if (r2 < r1 || c2 < c1) return resultado;  // nothing to print

  const double FR = m.filasFijas;
  const double RH = m.altoFila * t.ampliacionVertical;
  auto ancho = [&](int c) {
    return m.anchos[static_cast<std::size_t>(c)] * t.ampliacionHorizontal;
  };
  const double W = AnchoUtil(g);
  const double anchoFijas = AnchoColumnas(t, m, 0, m.columnasFijas - 1);
  auto pequena = [&] {
    return Aviso("La hoja no tiene lugar para una fila de la tabla con las márgenes y la "
                 "ampliación elegidas;\rIntente con márgenes menores o un tamaño de hoja mayor "
                 "que el actual (" + Centimetros(g.anchoPagina) + " X " +
                 Centimetros(g.altoPagina) + " cms)");
  };
  if (!(RH > 0) || !(W > 0)) {
    resultado.mensaje = pequena();
    return resultado;
  }

  int inicioFila = r1, inicioColumna = c1;
  for (;;) {
    double H = g.altoPagina - g.margenSuperior - g.margenInferior;
    if (inicioFila == r1) H -= g.bloqueTitulo;
    else if (t.numerarPaginas) H -= RH;
    // The first band of a whole-table print also loses these rows although its range
    // already holds the header rows.
    if (inicioFila == r1 || t.repetirCabeceras) H -= FR * RH;
    double caben = std::floor(H / RH);
    if (!(caben >= 1)) {
      // The page would never advance: refuse rather than fill the list with empty pages.
      resultado.lista = {};
      resultado.mensaje = pequena();
      return resultado;
    }
    int ultimaFila = static_cast<int>(std::min<double>(inicioFila + caben - 1, r2));

    int ultimaColumna = inicioColumna;
    double acumulado = RepiteFijas(t, g, m, inicioColumna) ? anchoFijas : 0;
    for (int c = inicioColumna; c <= c2; ++c) {
      double w = ancho(c);
      if (w >= W) {  // alone it fills the page: it ends the page it joins
        ultimaColumna = c;
        break;
      }
      if (acumulado + w >= W) {
        ultimaColumna = c - 1;
        break;
      }
      acumulado += w;
      ultimaColumna = c;
    }

    if (lista.Cuantas() >= kMaxPaginas) {
      Mensaje aviso = Aviso("La Memoria es insuficiente para alojar el total de páginas;\r"
                            "Intente con un tamaño de hoja mayor que el actual (" +
                            Centimetros(g.anchoPagina) + " X " + Centimetros(g.altoPagina) +
                            " cms)");
      aviso.titulo.clear();
      resultado.mensaje = aviso;
      return resultado;
    }
    lista.paginas.push_back({inicioFila, inicioColumna, ultimaFila, ultimaColumna, false});

    if (ultimaColumna < c2) {
      inicioColumna = ultimaColumna + 1;
      ++lista.paginasPorBanda;
    } else if (ultimaFila >= r2) {
      return resultado;
    } else {
      inicioFila = ultimaFila + 1;
      inicioColumna = c1;
      lista.paginasPorBanda = 1;
      ++lista.bandas;
    }
  }
}

double EscalaAjusteAncho(const TrabajoImpresion& t, const GeometriaPagina& g,
                         const MedidasRejilla& m) {
  const int columnas = static_cast<int>(m.anchos.size());
  const int c1 = std::max(0, t.rango.columna1), c2 = std::min(t.rango.columna2, columnas - 1);
  double total = AnchoColumnas(t, m, c1, c2);
  if (RepiteFijas(t, g, m, c1)) total += AnchoColumnas(t, m, 0, m.columnasFijas - 1);
  const double W = AnchoUtil(g);
  if (!(total > W) || !(W > 0)) return 1;
  // A hair under the exact ratio: the last column must fit, not touch the edge.
  return W / total * 0.999;
}

GeometriaPagina GeometriaAEscala(GeometriaPagina g, double escala) {
  if (!(escala > 0)) return g;
  for (double* v : {&g.anchoPagina, &g.altoPagina, &g.desplazamientoX, &g.desplazamientoY,
                    &g.margenIzquierdo, &g.margenSuperior, &g.margenDerecho, &g.margenInferior,
                    &g.bloqueTitulo})
    *v /= escala;
  return g;
}

std::string AjustarTexto(std::string_view texto, double ancho,
                         const std::function<double(std::string_view)>& medir) {
  // Ends of the whole characters: a prefix never splits a UTF-8 sequence.
  std::vector<std::size_t> cortes;
  for (std::size_t i = 1; i <= texto.size(); ++i)
    if (i == texto.size() || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80)
      cortes.push_back(i);
  if (cortes.empty()) return {};
  if (medir(texto) < ancho) return std::string(texto);
  // Widths grow with the prefix: the longest one that fits, by halving.
  std::size_t bajo = 0, alto = cortes.size() - 1;  // answer in [0, alto), 0 = none fits
  while (bajo < alto) {
    std::size_t medio = (bajo + alto + 1) / 2;  // prefix of `medio` characters
    if (medir(texto.substr(0, cortes[medio - 1])) < ancho) bajo = medio;
    else alto = medio - 1;
  }
  return bajo == 0 ? std::string() : std::string(texto.substr(0, cortes[bajo - 1]));
}

DisposicionPagina ComponerPagina(const TrabajoImpresion& t, const GeometriaPagina& g,
                                 const MedidasRejilla& m, const ListaPaginas& lista, int indice,
                                 double altoLineaTitulo) {
  DisposicionPagina d;
  const PaginaImpresion& p = lista.paginas[static_cast<std::size_t>(indice)];
  const int FR = m.filasFijas, CF = m.columnasFijas;
  const double RH = m.altoFila * t.ampliacionVertical;
  const int r1 = std::max(0, t.rango.fila1), c1 = std::max(0, t.rango.columna1);
  const bool primeraBanda = p.filaInicial == r1;

  const double X0 = g.margenIzquierdo;
  double Y = g.margenSuperior;
  if (t.numerarPaginas) {
    d.numero = "Pag. " + std::to_string(indice + 1) + " de " + std::to_string(lista.Cuantas());
    d.yNumero = Y;
    d.xNumero = g.anchoPagina - g.margenDerecho;
    Y += RH;
  }
  if (primeraBanda) {
    Y = g.margenSuperior;
    double altoTitulos = 0;
    for (const std::string& linea : t.Titulos)
      if (!linea.empty()) altoTitulos += altoLineaTitulo;
    if (p.columnaInicial == c1 && t.fuenteTitulos.tamano > 0) {
      double y = Y;
      for (const std::string& linea : t.Titulos) {
        if (linea.empty()) continue;
        d.titulos.push_back({linea, y});
        y += altoLineaTitulo;
      }
    }
    if (t.fuenteTitulos.tamano <= 0) altoTitulos = 0;
    Y = std::max(Y + g.bloqueTitulo, Y + altoTitulos);
  }

  d.x0 = X0;
  d.y0 = Y;
  double x = X0;
  auto columna = [&](int c) {
    double w = m.anchos[static_cast<std::size_t>(c)] * t.ampliacionHorizontal;
    d.columnas.push_back({c, x, w});
    x += w;
    if (c < CF) d.xFinFijas = x;
  };
  if (RepiteFijas(t, g, m, p.columnaInicial))
    for (int c = 0; c < CF; ++c) columna(c);
  for (int c = p.columnaInicial; c <= p.columnaFinal; ++c) columna(c);
  d.x1 = x;

  // The header rows head the first band always and every later page when repeated.
  const bool cabeceras = primeraBanda || t.repetirCabeceras;
  double y = Y;
  bool primeraDeDatos = true;
  auto tomar = [&](int r) {
    bool fija = r < FR;
    if (!fija && primeraDeDatos) {
      if (y > Y) d.lineasGruesas.push_back(y);
      primeraDeDatos = false;
    }
    d.filas.push_back({r, y});
    y += RH;
    if (fija) d.yFinCabecera = y;
  };
  if (cabeceras)
    for (int r = 0; r < std::min(FR, p.filaInicial); ++r) tomar(r);
  for (int r = p.filaInicial; r <= p.filaFinal; ++r) tomar(r);
  d.y1 = y;
  return d;
}

}  // namespace cauzal
