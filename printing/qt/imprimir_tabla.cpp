#include "printing/qt/imprimir_tabla.h"

#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "printing/qt/dialogo_imprimir.h"
#include "printing/qt/documento_impresion.h"
#include "printing/qt/papel_usuario.h"
#include "widgets/plataforma.h"

namespace cauzal::gui {

void ImprimirTabla(QWidget* padre, Sesion& sesion, const TablaTexto& tabla,
                   const RangoTabla& seleccion) {
  DialogoImprimirTabla dialogo(sesion, tabla, seleccion, padre);
  dialogo.exec();
}

RangoTabla RangoDeSeleccion(const QItemSelection& seleccion, int filasFijas) {
  RangoTabla r{0, 0, 0, 0};
  bool primera = true;
  for (const QItemSelectionRange& b : seleccion) {
    RangoTabla b2{b.top() + filasFijas, b.bottom() + filasFijas, b.left(), b.right()};
    if (primera) r = b2;
    r.fila1 = std::min(r.fila1, b2.fila1);
    r.fila2 = std::max(r.fila2, b2.fila2);
    r.columna1 = std::min(r.columna1, b2.columna1);
    r.columna2 = std::max(r.columna2, b2.columna2);
    primera = false;
  }
  return r;
}

TablaTexto TablaDesdeModelo(const QAbstractItemModel& modelo, int columnasFijas,
                            std::vector<std::string> lineasTitulo, double altoTitulo,
                            std::string archivoExportacion) {
  TablaTexto t;
  const int columnas = modelo.columnCount();
  std::vector<QStringList> cabeceras;
  int filasCabecera = 0;
  for (int c = 0; c < columnas; ++c) {
    QStringList lineas = modelo.headerData(c, Qt::Horizontal).toString().split('\n');
    filasCabecera = std::max<int>(filasCabecera, static_cast<int>(lineas.size()));
    cabeceras.push_back(lineas);
  }
  for (int f = 0; f < filasCabecera; ++f) {
    std::vector<std::string> fila;
    for (int c = 0; c < columnas; ++c)
      fila.push_back(f < cabeceras[std::size_t(c)].size() ? cabeceras[std::size_t(c)][f].toStdString()
                                                          : std::string());
    t.celdas.push_back(std::move(fila));
  }
  for (int r = 0; r < modelo.rowCount(); ++r) {
    std::vector<std::string> fila;
    for (int c = 0; c < columnas; ++c)
      fila.push_back(modelo.index(r, c).data(Qt::DisplayRole).toString().toStdString());
    t.celdas.push_back(std::move(fila));
  }
  for (int c = 0; c < columnas; ++c) {
    Qt::Alignment a = Qt::AlignLeft;
    if (modelo.rowCount() > 0) {
      QVariant v = modelo.index(0, c).data(Qt::TextAlignmentRole);
      if (v.isValid()) a = Qt::Alignment(v.toInt());
    }
    t.alineaciones.push_back(a & Qt::AlignRight    ? Alineacion::Derecha
                             : a & Qt::AlignHCenter ? Alineacion::Centro
                                                    : Alineacion::Izquierda);
  }
  t.filasFijas = filasCabecera;
  t.columnasFijas = std::min(columnasFijas, columnas);
  t.lineasTitulo = std::move(lineasTitulo);
  t.altoTitulo = altoTitulo;
  t.archivoExportacion = std::move(archivoExportacion);
  return t;
}

TrabajoImpresion TrabajoPorOmision(const Sesion& sesion, const TablaTexto& tabla) {
  return TrabajoParaTabla(tabla, sesion.config, sesion.impresion, sesion.ArchivoExportacion,
                          sesion.datosPrograma.Web);
}

bool EscribirPdfSinPantalla(const Sesion& sesion, const TablaTexto& tabla,
                            const std::string& ruta, std::string& error) {
  const std::unique_ptr<QGuiApplication> aplicacion = AplicacionSinPantalla();
  DocumentoImpresion documento(tabla, TrabajoPorOmision(sesion, tabla));
  // The paper the dialog would start on, without a printer to ask.
  const QPageSize tamano = PapelInicial(sesion);
  auto mensaje = documento.Paginar(PapelDeHoja(tamano, documento.OrientacionPara(tamano)));
  if (documento.Paginas().Cuantas() == 0) {
    error = mensaje ? mensaje->texto : "la tabla no tiene filas";
    return false;
  }
  return documento.EscribirPdf(ruta, error);
}

}  // namespace cauzal::gui
