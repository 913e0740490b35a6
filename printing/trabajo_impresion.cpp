#include "printing/trabajo_impresion.h"

#include <algorithm>

namespace cauzal {

std::string PieDeImpresion(const std::string& web) {
  return "Cauzal 3.6, " + (web.empty() ? std::string("www.cauzal.example") : web);
}

RangoTabla TodaLaTabla(const TablaTexto& tabla) {
  return {0, tabla.Filas() - 1, 0, tabla.Columnas() - 1};
}

RangoTabla RangoDeSeleccion(const TablaTexto& tabla, const RangoTabla& seleccion) {
  RangoTabla r = seleccion;
  int filas = tabla.Filas(), columnas = tabla.Columnas();
  if (r.fila1 > r.fila2) std::swap(r.fila1, r.fila2);
  if (r.columna1 > r.columna2) std::swap(r.columna1, r.columna2);
  r.fila1 = std::clamp(r.fila1, 0, std::max(0, filas - 1));
  r.fila2 = std::clamp(r.fila2, 0, filas - 1);
  r.columna1 = std::clamp(r.columna1, 0, std::max(0, columnas - 1));
  r.columna2 = std::clamp(r.columna2, 0, columnas - 1);
  if (r.fila1 == r.fila2) {
    r.fila1 = 0;
    r.fila2 = filas - 1;
  }
  if (r.columna1 == r.columna2) {
    r.columna1 = 0;
    r.columna2 = columnas - 1;
  }
  return r;
}

TrabajoImpresion TrabajoParaTabla(const TablaTexto& tabla, const Configuracion& config,
                                  const PreferenciasImpresion& pref,
                                  const std::string& archivoExportacion, const std::string& web) {
  TrabajoImpresion t;
  FuenteImpresion fuente{config.NombreFuenteTablas, config.TamanoFuenteTablas};
  t.fuenteEncabezado = t.fuenteDatos = t.fuenteTitulos = fuente;
  t.Titulos = tabla.lineasTitulo;
  t.rango = TodaLaTabla(tabla);
  t.margenIzquierda = config.MargenIzquierda;
  t.margenDerecha = config.MargenDerecha;
  t.margenSuperior = config.MargenSuperior;
  t.margenInferior = config.MargenInferior;
  t.ampliacionHorizontal = pref.ampliacionHorizontal;
  t.ampliacionVertical = pref.ampliacionVertical;
  t.altoTitulo = tabla.altoTitulo;
  t.sombreado = pref.sombreado;
  t.lineas = pref.lineas;
  t.repetirCabeceras = pref.repetirCabeceras;
  t.repetirColumnas = pref.repetirColumnas;
  t.ajustarAncho = pref.ajustarAncho;
  t.modo = pref.modo;
  t.numerarPaginas = true;
  t.pie = PieDeImpresion(web);
  t.ArchivoExportacion = archivoExportacion;
  return t;
}

std::string NombreDeTabla(const TablaTexto& tabla) {
  if (!tabla.titulo.empty()) return NombreDeDocumento(tabla.titulo);
  return tabla.lineasTitulo.empty() ? std::string("Tabla") : NombreDeDocumento(tabla.lineasTitulo[0]);
}

}  // namespace cauzal
