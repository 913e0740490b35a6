#include "printing/qt/dialogo_imprimir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "model/archivos.h"
#include "model/inicio.h"
#include "model/numeros.h"
#include "printing/exportar.h"
#include "printing/qt/confirmar_impresion.h"
#include "printing/qt/dialogo_margenes.h"
#include "printing/qt/imprimir_tabla.h"
#include "printing/qt/papel_usuario.h"
#include "printing/qt/salida_archivo.h"
#include "printing/qt/vista_previa.h"

namespace cauzal::gui {

namespace {

Mensaje Pregunta(const std::string& texto, const std::string& titulo) {
  Mensaje m;
  m.texto = texto;
  m.titulo = titulo;
  m.icono = Icono::Pregunta;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::Si;
  return m;
}

bool MismoPapel(const Papel& a, const Papel& b) {
  return std::abs(a.ancho - b.ancho) < 1 && std::abs(a.alto - b.alto) < 1 &&
         std::abs(a.desplazamientoX - b.desplazamientoX) < 1 &&
         std::abs(a.desplazamientoY - b.desplazamientoY) < 1;
}

}  // namespace

DialogoImprimirTabla::DialogoImprimirTabla(Sesion& sesion, const TablaTexto& tabla,
                                           const RangoTabla& seleccion, QWidget* padre)
    : QDialog(padre),
      sesion_(sesion),
      seleccion_(seleccion),
      documento_(tabla, TrabajoPorOmision(sesion, tabla)) {
  setObjectName("PrintGridDlg");
  setWindowTitle("Imprimir Tabla");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  TrabajoImpresion& t = documento_.Trabajo();
  // The columns of the selection (all of them when it spans one); rows by the choice below.
  RangoTabla amplio = RangoDeSeleccion(tabla, seleccion);
  t.rango.columna1 = amplio.columna1;
  t.rango.columna2 = amplio.columna2;
  if (t.ampliacionHorizontal < 0.1) t.ampliacionHorizontal = 1;
  if (t.ampliacionVertical < 0.1) t.ampliacionVertical = 1;

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Without a printer the job goes to a PDF file: preview, print to PDF and export all work.
  // The paper is the one last chosen, else the printer's or the locale's; landscape when
  // the columns would not fit across the upright sheet.
  hayImpresora_ = !QPrinterInfo::availablePrinterNames().isEmpty();
  const QPageSize tamano = PapelInicial(sesion, hayImpresora_ ? &impresora_ : nullptr);
  const QPageLayout::Orientation orientacion = documento_.OrientacionPara(tamano);
  if (hayImpresora_) {
    impresora_.setPageSize(tamano);
    impresora_.setPageOrientation(orientacion);
  } else {
    impresora_.setOutputFormat(QPrinter::PdfFormat);
    impresora_.setPageLayout(DisposicionDeHoja(tamano, orientacion));
  }
  QGuiApplication::restoreOverrideCursor();

  auto* alcance = new QGroupBox(" Imprimir ");
  toda_ = new QRadioButton("&Toda la tabla");
  toda_->setObjectName("optSeleccion0");
  seleccion_op_ = new QRadioButton("Selecció&n");
  seleccion_op_->setObjectName("optSeleccion1");
  auto* capaAlcance = new QVBoxLayout(alcance);
  capaAlcance->addWidget(toda_);
  capaAlcance->addWidget(seleccion_op_);
  // A selection of a single row prints the whole table.
  int f1 = std::min(seleccion.fila1, seleccion.fila2), f2 = std::max(seleccion.fila1, seleccion.fila2);
  if (f1 == f2) {
    toda_->setChecked(true);
    seleccion_op_->setEnabled(false);
  } else {
    seleccion_op_->setChecked(true);
  }

  auto* modalidad = new QGroupBox(" Modalidad ");
  const char* textos[] = {"Tabla C&ompleta", "&Bandas", "&Página x Página"};
  const int modo[] = {0, 2, 1};
  auto* capaModo = new QVBoxLayout(modalidad);
  for (int i = 0; i < 3; ++i) {
    modos_[i] = new QRadioButton(textos[i]);
    modos_[i]->setObjectName(QString("optModo%1").arg(i));
    modos_[i]->setChecked(t.modo == modo[i]);
    capaModo->addWidget(modos_[i]);
  }

  sombra_ = new QCheckBox("&Sombreado");
  sombra_->setObjectName("chkSombra");
  sombra_->setChecked(t.sombreado);
  lineas_ = new QCheckBox("&Líneas");
  lineas_->setObjectName("chkLineas");
  lineas_->setChecked(t.lineas);
  sombra_->setEnabled(t.lineas);
  connect(lineas_, &QCheckBox::toggled, this, [this](bool activo) {
    if (!activo) sombra_->setChecked(false);
    sombra_->setEnabled(activo);
  });
  cabeceras_ = new QCheckBox("&Repetir Cabeceras");
  cabeceras_->setObjectName("chkCabeceras");
  cabeceras_->setChecked(t.repetirCabeceras);
  columnasFijas_ = new QCheckBox("Repetir &Columnas Fijas");
  columnasFijas_->setObjectName("chkColumnasFijas");
  columnasFijas_->setToolTip("Las columnas de la izquierda (De, A) en cada página");
  columnasFijas_->setChecked(t.repetirColumnas);
  columnasFijas_->setEnabled(tabla.columnasFijas > 0);
  ajustar_ = new QCheckBox("&Ajustar al Ancho");
  ajustar_->setObjectName("chkAjustarAncho");
  ajustar_->setToolTip("Reduce la tabla para que todas sus columnas quepan a lo ancho de la hoja");
  ajustar_->setChecked(t.ajustarAncho);

  auto* ampliacion = new QGroupBox("Ampliación (%) ");
  auto* capaAmplia = new QGridLayout(ampliacion);
  const char* ejes[] = {"Hztl. ", "Vrtcl. "};
  const double factores[] = {t.ampliacionHorizontal, t.ampliacionVertical};
  for (int i = 0; i < 2; ++i) {
    amplia_[i] = new QLineEdit(QString::number(std::lround(factores[i] * 100)));
    amplia_[i]->setObjectName(QString("txtAmplia%1").arg(i));
    capaAmplia->addWidget(new QLabel(ejes[i]), i, 0);
    capaAmplia->addWidget(amplia_[i], i, 1);
  }

  auto boton = [this](const char* nombre, const char* texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* imprimir = boton("cmdImprimir", "&Imprimir");
  QPushButton* preview = boton("cmdPreview", "Pre&view");
  QPushButton* exportar = boton("cmdExporta", "E&xportar");
  QPushButton* configurar = boton("cmdConfigurar", "Con&figurar");
  QPushButton* margenes = boton("cmdMargenes", "Már&genes");
  QPushButton* fuente = boton("cmdFuente", "F&uente");
  connect(imprimir, &QPushButton::clicked, this, &DialogoImprimirTabla::Imprimir);
  connect(preview, &QPushButton::clicked, this, &DialogoImprimirTabla::Preview);
  connect(exportar, &QPushButton::clicked, this, &DialogoImprimirTabla::Exportar);
  connect(configurar, &QPushButton::clicked, this, [this] {
    QPageSetupDialog dialogo(&impresora_, this);
    dialogo.setWindowTitle("Configurar Impresora");
    if (dialogo.exec() == QDialog::Accepted) RecordarPapel(sesion_, impresora_.pageLayout().pageSize());
    MostrarPapel();
  });
  connect(margenes, &QPushButton::clicked, this, [this] {
    DialogoMargenes dialogo(sesion_, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    TrabajoImpresion& tr = documento_.Trabajo();
    const Configuracion& c = sesion_.config;
    tr.margenIzquierda = c.MargenIzquierda;
    tr.margenDerecha = c.MargenDerecha;
    tr.margenSuperior = c.MargenSuperior;
    tr.margenInferior = c.MargenInferior;
  });
  connect(fuente, &QPushButton::clicked, this, [this] {
    Configuracion& c = sesion_.config;
    bool aceptado = false;
    QFont inicial(QString::fromStdString(c.NombreFuenteTablas), c.TamanoFuenteTablas);
    QFont f = QFontDialog::getFont(&aceptado, inicial, this, "Fuente para las Tablas");
    if (!aceptado) return;
    c.NombreFuenteTablas = f.family().toStdString();
    c.TamanoFuenteTablas = static_cast<int>(std::lround(f.pointSizeF()));
    std::string error;
    GrabarConfiguracion(sesion_, error);
    FuenteImpresion nueva{c.NombreFuenteTablas, c.TamanoFuenteTablas};
    TrabajoImpresion& tr = documento_.Trabajo();
    tr.fuenteDatos = tr.fuenteEncabezado = tr.fuenteTitulos = nueva;
  });

  papel_ = new QLabel;
  papel_->setObjectName("Label5");
  avance_ = new QLabel;
  avance_->setObjectName("Label1");
  avance_->hide();

  auto* opciones = new QVBoxLayout;
  opciones->addWidget(sombra_);
  opciones->addWidget(lineas_);
  opciones->addWidget(cabeceras_);
  opciones->addWidget(columnasFijas_);
  opciones->addWidget(ajustar_);
  opciones->addStretch();
  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {imprimir, preview, exportar, configurar, margenes, fuente})
    botones->addWidget(b);
  botones->addStretch();
  auto* capas = new QGridLayout(this);
  capas->addWidget(alcance, 0, 0);
  capas->addWidget(modalidad, 0, 1);
  capas->addLayout(botones, 0, 2, 3, 1);
  capas->addLayout(opciones, 1, 0);
  capas->addWidget(ampliacion, 1, 1);
  capas->addWidget(papel_, 2, 0, 1, 2);
  capas->addWidget(avance_, 3, 0, 1, 3);
  MostrarPapel();
}

DialogoImprimirTabla::~DialogoImprimirTabla() {
  // The margins of the job go back to the settings.
  Configuracion& c = sesion_.config;
  const TrabajoImpresion& t = documento_.Trabajo();
  c.MargenIzquierda = static_cast<float>(t.margenIzquierda);
  c.MargenDerecha = static_cast<float>(t.margenDerecha);
  c.MargenSuperior = static_cast<float>(t.margenSuperior);
  c.MargenInferior = static_cast<float>(t.margenInferior);
}

void DialogoImprimirTabla::MostrarPapel() {
  Papel p = DocumentoImpresion::PapelDe(impresora_);
  const QPageLayout hoja = impresora_.pageLayout();
  auto cm = [this](double twips) {
    return FormatoMascara(twips / kTwipsPorCm, "#0.0", sesion_.SeparadorDecimal);
  };
  QString texto = QString(" Papel %1 %2 (%3 x %4 cm)")
                      .arg(hoja.pageSize().name(),
                           hoja.orientation() == QPageLayout::Landscape ? "horizontal" : "vertical",
                           QString::fromStdString(cm(p.AnchoHoja())),
                           QString::fromStdString(cm(p.AltoHoja())));
  if (!hayImpresora_) texto += " (sin impresora: PDF)";
  papel_->setText(texto);
}

RangoTabla DialogoImprimirTabla::RangoFilas() const {
  const TablaTexto& t = documento_.Tabla();
  RangoTabla r = documento_.Trabajo().rango;
  if (toda_->isChecked()) {
    r.fila1 = 0;
    r.fila2 = t.Filas() - 1;
  } else {
    // The header rows print anyway: a selection starts at the first data row at the earliest.
    r.fila1 = std::max(std::min(seleccion_.fila1, seleccion_.fila2), t.filasFijas);
    r.fila2 = std::max(std::max(seleccion_.fila1, seleccion_.fila2), r.fila1);
  }
  return r;
}

bool DialogoImprimirTabla::Tomar() {
  TrabajoImpresion& t = documento_.Trabajo();
  t.sombreado = sombra_->isChecked();
  t.lineas = lineas_->isChecked();
  t.repetirCabeceras = cabeceras_->isChecked();
  t.repetirColumnas = columnasFijas_->isChecked();
  t.ajustarAncho = ajustar_->isChecked();
  double* factores[] = {&t.ampliacionHorizontal, &t.ampliacionVertical};
  for (int i = 0; i < 2; ++i) {
    const char sep = sesion_.SeparadorDecimal;
    double v = ValorNumerico(amplia_[i]->text().toStdString(), sep, sep == ',' ? '.' : ',');
    if (v > 10) {
      *factores[i] = v / 100;
    } else {
      amplia_[i]->setText("100");
      *factores[i] = 1;
    }
  }
  t.modo = modos_[0]->isChecked() ? 0 : modos_[1]->isChecked() ? 2 : 1;
  t.rango = RangoFilas();
  PreferenciasImpresion& pref = sesion_.impresion;
  pref.ampliacionHorizontal = t.ampliacionHorizontal;
  pref.ampliacionVertical = t.ampliacionVertical;
  pref.sombreado = t.sombreado;
  pref.lineas = t.lineas;
  pref.repetirCabeceras = t.repetirCabeceras;
  pref.repetirColumnas = t.repetirColumnas;
  pref.ajustarAncho = t.ajustarAncho;
  pref.modo = t.modo;

  auto mensaje = documento_.Paginar(DocumentoImpresion::PapelDe(impresora_));
  if (mensaje) sesion_.ui->Mostrar(*mensaje);
  return documento_.Paginas().Cuantas() > 0;
}

bool DialogoImprimirTabla::ElegirEImprimir(bool repaginar) {
  PrepararSalida(impresora_, sesion_, NombreDeTabla(documento_.Tabla()));
  QPrintDialog elegir(&impresora_, this);
  elegir.setWindowTitle("Imprimir");
  if (elegir.exec() != QDialog::Accepted) return false;
  RecordarPapel(sesion_, impresora_.pageLayout().pageSize());
  Papel papel = DocumentoImpresion::PapelDe(impresora_);
  if (repaginar || !MismoPapel(papel, documento_.PapelActual())) {
    auto mensaje = documento_.Paginar(papel);
    if (mensaje) sesion_.ui->Mostrar(*mensaje);
    if (documento_.Paginas().Cuantas() == 0) return false;
  }
  avance_->setText("0%");
  avance_->show();
  papel_->hide();
  Espera espera(*sesion_.ui);
  std::string error;
  bool ok = ImprimirEn(impresora_, [this](QPrinter& impresora) {
    return documento_.Imprimir(impresora, impresora.resolution(), [this](int k, int n) {
      avance_->setText(QString("Pag %1/%2 (%3%)").arg(k).arg(n).arg(100 * k / std::max(1, n)));
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  }, error);
  avance_->hide();
  papel_->show();
  if (ok) SalidaTerminada(impresora_, sesion_);
  else sesion_.ui->Mostrar(ErrorImpresion(impresora_, error));
  return ok;
}

void DialogoImprimirTabla::Imprimir() {
  if (sesion_.ui->Mostrar(Pregunta("En realidad desea imprimir la tabla?", "Imprimir")) !=
      Respuesta::Si)
    return;
  if (!Tomar()) return;
  if (ElegirEImprimir(false)) accept();
}

void DialogoImprimirTabla::Preview() {
  if (!Tomar()) return;
  VistaPrevia vista(documento_, *sesion_.ui, [this] { ElegirEImprimir(false); }, this);
  vista.setWindowState(Qt::WindowMaximized);
  vista.exec();
}

void DialogoImprimirTabla::Exportar() {
  TrabajoImpresion& t = documento_.Trabajo();
  t.sombreado = sombra_->isChecked();
  t.lineas = lineas_->isChecked();
  const bool directa = sesion_.ExportacionDirecta != 0;
  if (!DialogoArchivo(sesion_, ModoDialogo::ExportarArchivo, directa ? "XLSX" : "TXT",
                      NombreDeTabla(documento_.Tabla())))
    return;
  t.ArchivoExportacion = sesion_.ArchivoExportacion;
  RangoTabla r = RangoDeExportacion(documento_.Tabla(), RangoFilas());
  const std::string ruta = t.ArchivoExportacion;
  if (!ExportarTabla(*sesion_.ui, documento_.Tabla(), r, ruta,
                     directa ? FormaExportacion::Excel : FormaExportacion::Texto, t.sombreado,
                     t.lineas, sesion_.SeparadorDecimal))
    return;
  // The workbook opens in the desktop's spreadsheet; a run without a screen has none.
  if (directa && QGuiApplication::platformName() != "offscreen")
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ruta)));
}

}  // namespace cauzal::gui
