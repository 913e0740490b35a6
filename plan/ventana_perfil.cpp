#include "plan/ventana_perfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "drawing/comandos_perfil.h"
#include "drawing/esquemas.h"
#include "drawing/perfil_longitudinal.h"
#include "model/archivos.h"
#include "model/avisos.h"
#include "printing/qt/confirmar_impresion.h"
#include "printing/qt/salida_archivo.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

namespace {

constexpr int kAltoBanda = 43;        // pixels of the button strip under the drawing
constexpr int kContextoPerfiles = 15;  // help context of the three windows

// The vertical scales offered: the fit of the window, then heights N times the distances.
struct OpcionEscala {
  const char* texto;
  double exageracion;
} constexpr kEscalas[] = {{"Ajustada", 0}, {"1:1", 1}, {"1:5", 5}, {"1:10", 10}, {"1:20", 20}};

}  // namespace

// --- LaminaDibujo --------------------------------------------------------------------------

LaminaDibujo::LaminaDibujo(QWidget* padre) : QWidget(padre) {
  setObjectName("picPerfil");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LaminaDibujo::FijarPintor(PintorDibujo pintor) {
  pintor_ = std::move(pintor);
  update();
}

QImage LaminaDibujo::Imagen() const {
  return pintor_ ? ImagenDibujo(pintor_, size()) : QImage();
}

void LaminaDibujo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (pintor_) pintor_(p, QRectF(rect()), true);
  else p.fillRect(rect(), Qt::white);
}

// --- VentanaDibujo -------------------------------------------------------------------------

VentanaDibujo::VentanaDibujo(Sesion& sesion, InteraccionQt& ui, QPrinter& impresora,
                             DibujoVentana dibujo, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), impresora_(impresora), dibujo_(std::move(dibujo)) {
  setObjectName(dibujo_.perfil ? "PerfilSecuencia" : "PerfilEsquema");
  setWindowTitle(QString::fromStdString(dibujo_.titulo));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  lamina_ = new LaminaDibujo(this);
  capas->addWidget(lamina_, 1);

  auto* banda = new QWidget(this);
  banda->setObjectName("picBotones");
  banda->setFixedHeight(kAltoBanda);
  auto* fila = new QHBoxLayout(banda);
  fila->setContentsMargins(5, 6, 5, 4);
  fila->setSpacing(4);
  const std::string& carpeta = sesion_.carpetas.programa;
  TiraImagenes normal = CargarTira("tools5f.bmp", 4, carpeta);
  TiraImagenes presionada = CargarTira("tools5o.bmp", 4, carpeta);
  const char* ayudas[] = {" Copiar [Ctrl+C] ", " Exportar [Ctrl+X] ", " Imprimir [Ctrl+P] ",
                          " Ayuda [F1] "};
  for (int i = 0; i < 4; ++i) {
    auto* boton = new BotonImagen(normal.CopyCell(i + 1), presionada.CopyCell(i + 1), banda);
    boton->setObjectName(QString("imgTool%1").arg(i));
    boton->setToolTip(ayudas[i]);
    boton->setFixedSize(33, 33);
    if (i == 2) fila->addSpacing(37);
    fila->addWidget(boton);
    switch (i) {
      case 0: connect(boton, &BotonImagen::Pulsado, this, &VentanaDibujo::Copiar); break;
      case 1: connect(boton, &BotonImagen::Pulsado, this, &VentanaDibujo::ExportarDxf); break;
      case 2: connect(boton, &BotonImagen::Pulsado, this, &VentanaDibujo::Imprimir); break;
      default:
        connect(boton, &BotonImagen::Pulsado, this, [this] {
          MostrarAyuda(this, sesion_.carpetas.programa, kContextoPerfiles, ui_);
        });
    }
  }
  if (dibujo_.perfil) {
    fila->addSpacing(24);
    auto* etiqueta = new QLabel("Escala &vertical:", banda);
    escala_ = new QComboBox(banda);
    escala_->setObjectName("cboEscalaVertical");
    for (const OpcionEscala& e : kEscalas) escala_->addItem(e.texto);
    etiqueta->setBuddy(escala_);
    caudales_ = new QCheckBox("Caudales y &q/Q", banda);
    caudales_->setObjectName("chkCaudales");
    piezometrica_ = new QCheckBox("Línea &Piezométrica", banda);
    piezometrica_->setObjectName("chkPiezometrica");
    fila->addWidget(etiqueta);
    fila->addWidget(escala_);
    fila->addSpacing(12);
    fila->addWidget(caudales_);
    fila->addSpacing(12);
    fila->addWidget(piezometrica_);
    connect(escala_, &QComboBox::currentIndexChanged, this, &VentanaDibujo::Redibujar);
    connect(caudales_, &QCheckBox::toggled, this, &VentanaDibujo::Redibujar);
    connect(piezometrica_, &QCheckBox::toggled, this, &VentanaDibujo::Redibujar);
  }
  fila->addStretch(1);
  capas->addWidget(banda);
  AyudaConF1(this, sesion_.carpetas.programa, kContextoPerfiles, ui_);

  // The profile opens maximised; the schemes at half the screen, centred.
  if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect r = pantalla->availableGeometry();
    resize(r.width() / 2, r.height() / 2);
    move(r.center() - rect().center());
  }
  if (dibujo_.perfil) setWindowState(windowState() | Qt::WindowMaximized);
  Redibujar();
}

double VentanaDibujo::Exageracion() const {
  return escala_ ? kEscalas[std::max(0, escala_->currentIndex())].exageracion : 0;
}

bool VentanaDibujo::Caudales() const { return caudales_ && caudales_->isChecked(); }

bool VentanaDibujo::Piezometrica() const { return piezometrica_ && piezometrica_->isChecked(); }

VistaDibujo VentanaDibujo::Vista() const { return {Exageracion(), Caudales(), Piezometrica()}; }

ColoresPlano VentanaDibujo::Colores() const {
  ColoresPlano c;
  AplicarTemaColor(sesion_.config.TemaColor, c);
  return c;
}

void VentanaDibujo::Redibujar() {
  lamina_->FijarPintor(dibujo_.pintor(Colores(), Vista()));
}

void VentanaDibujo::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() == Qt::ControlModifier) {
    switch (e->key()) {
      case Qt::Key_C: Copiar(); return;
      case Qt::Key_X: ExportarDxf(); return;
      case Qt::Key_P: Imprimir(); return;
      default: break;
    }
  }
  QDialog::keyPressEvent(e);  // Escape closes
}

void VentanaDibujo::Copiar() {
  // The picture goes straight to the clipboard; no file is written anywhere.
  QApplication::clipboard()->setImage(lamina_->Imagen());
  QApplication::processEvents();
  Mensaje m;
  m.texto = dibujo_.mensajeCopia;
  sesion_.ui->Mostrar(m);
}

void VentanaDibujo::ExportarDxf() {
  if (!DialogoArchivo(sesion_, ModoDialogo::ExportarDxf, "DXF", dibujo_.titulo)) return;
  const std::string ruta = sesion_.RutaDxf();
  std::string error;
  bool escrito;
  {
    Espera espera(*sesion_.ui);
    escrito = EscribirArchivoAtomico(ruta, dibujo_.dxf(Vista()), error);
  }
  if (!escrito) {
    Mensaje m;
    m.texto = "No se pudo grabar el archivo " + ruta + "\n" + error;
    m.icono = Icono::Critico;
    sesion_.ui->Mostrar(m);
    return;
  }
  sesion_.ui->ArchivoEscrito(ruta);
  Avisar(sesion_, "Se exportó exitosamente el archivo " + ruta, Icono::Informacion);
}

void VentanaDibujo::Imprimir() {
  PrepararSalida(impresora_, sesion_, dibujo_.titulo);
  if (!ConfirmarImpresion(this, dibujo_.mensajeImpresion, dibujo_.tituloImpresion, impresora_))
    return;
  // The printer or a PDF file, as for the tables.
  QPrintDialog elegir(&impresora_, this);
  elegir.setWindowTitle("Imprimir");
  if (elegir.exec() != QDialog::Accepted) return;
  ColoresPlano claros;
  AplicarTemaColor(0, claros);  // paper is white whatever the screen's theme
  bool ok;
  std::string error;
  {
    Espera espera(*sesion_.ui);
    const PintorDibujo pintor = dibujo_.pintor(claros, Vista());
    ok = ImprimirEn(impresora_, [&](QPrinter& destino) { return ImprimirDibujo(destino, pintor); },
                    error);
  }
  if (ok) SalidaTerminada(impresora_, sesion_);
  else sesion_.ui->Mostrar(ErrorImpresion(impresora_, error));
}

// --- Contents ------------------------------------------------------------------------------

DibujoVentana DibujoPerfil(const Sesion& s, const std::vector<int>& filas,
                           const std::string& secuencia) {
  DibujoVentana d;
  d.titulo = "Perfil Longitudinal: " + secuencia;
  d.tituloImpresion = "Imprimir Perfil";
  d.mensajeImpresion = "Desea imprimir el Perfil?";
  d.mensajeCopia = "El perfil se copió en el portapapeles de Windows";
  d.perfil = true;
  const Perfil perfil = CalcularPerfil(s.proyecto, filas, s.DiametrosEnMilimetros);
  OpcionesPerfil o;
  o.diametrosEnMm = s.DiametrosEnMilimetros;
  o.separador = s.SeparadorDecimal;
  o.titulo = s.proyecto.Generales.Titulo;
  o.subtitulo = s.proyecto.Generales.Subtitulo;
  o.secuencia = secuencia;
  // The check of the whole network (a fifth of a second on 32,767 segments) runs the first
  // time the lines are asked for, and once: the window is modal, so the design it reads
  // cannot change while it is shown.
  auto niveles = std::make_shared<std::optional<std::vector<TramoPiezometrico>>>();
  const Sesion* sesion = &s;
  auto vista = [o, niveles, sesion, filas](const VistaDibujo& v) {
    OpcionesPerfil x = o;
    x.exageracion = v.exageracion;
    x.verCaudales = v.caudales;
    x.verPiezometrica = v.piezometrica;
    if (v.piezometrica) {
      if (!*niveles) *niveles = PiezometricaDelCamino(*sesion, filas);
      x.piezometrica = **niveles;
    }
    return x;
  };
  d.pintor = [perfil, vista](const ColoresPlano& c, const VistaDibujo& v) {
    OpcionesPerfil x = vista(v);
    x.colores = c;
    return PintorPerfil(perfil, x);
  };
  d.dxf = [perfil, vista](const VistaDibujo& v) { return PerfilDxf(perfil, vista(v)); };
  return d;
}

namespace {

OpcionesEsquema OpcionesDeEsquema(const Sesion& s) {
  OpcionesEsquema o;
  o.diametrosEnMm = s.DiametrosEnMilimetros;
  o.separador = s.SeparadorDecimal;
  o.titulo = s.proyecto.Generales.Titulo;
  return o;
}

// A scheme's window: its own title and copy message; printed and copied alike. `pintar`
// and `dxf` draw the scheme `e` with the project's options.
template <class Esquema, class Pintar, class Dxf>
DibujoVentana DibujoEsquema(const Sesion& s, std::string titulo, std::string mensajeCopia, Esquema e,
                            Pintar pintar, Dxf dxf) {
  DibujoVentana d;
  d.titulo = std::move(titulo);
  d.tituloImpresion = "Imprimir Esquema";
  d.mensajeImpresion = "Desea imprimir el Esquema?";
  d.mensajeCopia = std::move(mensajeCopia);
  const OpcionesEsquema o = OpcionesDeEsquema(s);
  d.pintor = [e, o, pintar](const ColoresPlano& c, const VistaDibujo&) {
    OpcionesEsquema x = o;
    x.colores = c;
    return pintar(e, x);
  };
  d.dxf = [e, o, dxf](const VistaDibujo&) { return dxf(e, o); };
  return d;
}

}  // namespace

DibujoVentana DibujoEsquemaCamara(const Sesion& s, int camara) {
  return DibujoEsquema(s, "Esquema de Cámara", "El perfil ha sido copiado al portapapeles de Windows",
                       CalcularEsquemaCamara(s.proyecto, camara, s.DiametrosEnMilimetros),
                       PintorEsquemaCamara, EsquemaCamaraDxf);
}

DibujoVentana DibujoEsquemaTramo(const Sesion& s, int fila) {
  return DibujoEsquema(s, "Esquema de Tramo", "El perfil se copió en el portapapeles de Windows",
                       CalcularEsquemaTramo(s.proyecto, fila, s.DiametrosEnMilimetros),
                       PintorEsquemaTramo, EsquemaTramoDxf);
}

// --- Commands ------------------------------------------------------------------------------

namespace {

void Mostrar(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora, DibujoVentana d) {
  VentanaDibujo ventana(s, ui, impresora, std::move(d), padre);
  ventana.exec();
}

}  // namespace

bool ComandoPerfilLongitudinal(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                               std::string& ultimaSecuencia) {
  std::optional<std::string> respuesta = ui.PedirTexto(
      "Indique la secuencia de tramos separando las cámaras por un guión (ej: 1-2-3..)",
      "Perfil Longitudinal", ultimaSecuencia);
  if (!respuesta || respuesta->empty()) {
    ui.Pitido();
    return false;
  }
  ultimaSecuencia = *respuesta;
  std::optional<std::vector<int>> filas = PrepararPerfilSecuencia(s, ultimaSecuencia);
  if (!filas) return false;
  Mostrar(padre, s, ui, impresora, DibujoPerfil(s, *filas, ultimaSecuencia));
  return true;
}

bool ComandoEsquemaCamara(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                          int elegida) {
  const Proyecto& p = s.proyecto;
  const std::string propuesta =
      elegida >= 1 && elegida <= p.NumCamaras() ? p.Nombre(elegida) : std::string();
  std::optional<std::string> respuesta =
      ui.PedirTexto("Indique la Cámara", "Esquema de Cámara", propuesta);
  if (!respuesta || respuesta->empty()) {
    ui.Pitido();
    return false;
  }
  std::optional<int> camara = PrepararEsquemaCamara(s, *respuesta);
  if (!camara) return false;
  Mostrar(padre, s, ui, impresora, DibujoEsquemaCamara(s, *camara));
  return true;
}

bool ComandoEsquemaTramo(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                         int elegido) {
  std::optional<std::string> respuesta =
      ui.PedirTexto("Indique las cámaras inicial y final separadas por un guión (ej: 1-2)",
                    "Esquema de Tramo", PropuestaEsquemaTramo(s.proyecto, elegido));
  if (!respuesta || respuesta->empty()) {
    ui.Pitido();
    return false;
  }
  std::optional<int> fila = PrepararEsquemaTramo(s, *respuesta);
  if (!fila) return false;
  Mostrar(padre, s, ui, impresora, DibujoEsquemaTramo(s, *fila));
  return true;
}

bool AbrirEsquemaElegido(QWidget* padre, Sesion& s, InteraccionQt& ui, QPrinter& impresora,
                         int herramienta, int fila) {
  const Proyecto& p = s.proyecto;
  if (herramienta == 1 && fila >= 1 && fila <= p.NumCamaras()) {
    if (!PrepararCamaraElegida(s, fila, p.Nombre(fila))) return false;
    Mostrar(padre, s, ui, impresora, DibujoEsquemaCamara(s, fila));
    return true;
  }
  if (herramienta == 2 && fila >= 1 && fila <= p.NumTramos()) {
    std::optional<int> ahora = PrepararTramoElegido(s, fila);
    if (!ahora) return false;
    Mostrar(padre, s, ui, impresora, DibujoEsquemaTramo(s, *ahora));
    return true;
  }
  return false;
}

}  // namespace cauzal::gui
