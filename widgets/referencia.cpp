#include "widgets/referencia.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "model/archivos.h"
#include "model/texto.h"
#include "widgets/ayuda.h"
#include "widgets/interaccion_qt.h"
#include "widgets/plataforma.h"
#include "widgets/tira_imagenes.h"

namespace cauzal::gui {

OpcionesBusqueda Ventana::busqueda;

namespace {

constexpr int kBarra = 32;  // pixels of the button bar above the list
constexpr int kContextoAyuda = 6;
const QColor kTextoDatos(0, 0, 0);
const QColor kTextoEncabezado(255, 0, 0);
const QColor kFondoEncabezado(192, 192, 192);
const QColor kLineas(192, 192, 192);
// The selection bar is yellow turned over white (exclusive or): blue ground, yellow text.
const QColor kFondoElegida(0, 0, 255);
const QColor kTextoElegida(255, 255, 0);

// Score of the best match: how many of the text's characters are found in the field in
// order, each after the previous one, until the field runs out.
int Puntaje(const std::string& campo, const std::string& texto) {
  QString c = QString::fromStdString(campo);
  QString t = QString::fromStdString(texto);
  int puntos = 0;
  qsizetype desde = 0;
  for (QChar letra : t) {
    qsizetype en = c.indexOf(letra, desde);
    if (en < 0) break;
    ++puntos;
    desde = en + 1;
  }
  return puntos;
}

}  // namespace

// --- PaginaReferencia ------------------------------------------------------------------

void PaginaReferencia::Normalizar() {
  visibles = std::max(0, std::min(visibles, registros));
  primero = std::max(1, std::min(primero, UltimoPrimero()));
  if (actual < 1 || Registro() > registros || actual > visibles) actual = 1;
}

void PaginaReferencia::Arriba() { actual = actual > 1 ? actual - 1 : std::max(1, visibles); }

void PaginaReferencia::Abajo() { actual = actual < visibles ? actual + 1 : 1; }

void PaginaReferencia::PaginaAnterior() { primero = std::max(1, primero - visibles); }

void PaginaReferencia::PaginaSiguiente() { primero = std::min(UltimoPrimero(), primero + visibles); }

void PaginaReferencia::PrimerRegistro() {
  primero = 1;
  actual = 1;
}

void PaginaReferencia::UltimoRegistro() {
  primero = UltimoPrimero();
  actual = std::max(1, visibles);
}

void PaginaReferencia::MostrarRegistro(int r) {
  if (visibles <= 0) return;
  primero = std::min((r - 1) / visibles * visibles + 1, UltimoPrimero());
  actual = r - primero + 1;
}

std::optional<int> BuscarReferencia(const std::vector<std::vector<std::string>>& registros,
                                    int actual, const std::string& texto, bool parecido,
                                    bool atras) {
  int n = static_cast<int>(registros.size());
  if (n == 0 || texto.empty()) return std::nullopt;
  std::string buscado = Mayusculas(texto);
  std::vector<int> orden;
  if (!atras) {
    for (int r = actual + 1; r <= n; ++r) orden.push_back(r);
    for (int r = 1; r < actual && r <= n; ++r) orden.push_back(r);
  } else {
    for (int r = std::min(actual - 1, n); r >= 1; --r) orden.push_back(r);
    for (int r = n; r > actual; --r) orden.push_back(r);
  }
  int mejor = 0, mejorPuntaje = 0;
  for (int r : orden) {
    std::vector<std::string> campos;
    for (const std::string& c : registros[std::size_t(r - 1)]) campos.push_back(Mayusculas(c));
    if (atras) std::reverse(campos.begin(), campos.end());
    if (!parecido) {
      std::string juntos;
      for (const std::string& c : campos) juntos += (juntos.empty() ? "" : " ") + c;
      bool hallado = juntos.find(buscado) != std::string::npos;
      for (const std::string& c : campos) hallado = hallado || c.find(buscado) != std::string::npos;
      if (hallado) return r;
      continue;
    }
    for (const std::string& c : campos) {
      int puntos = Puntaje(c, buscado);
      if (puntos > mejorPuntaje) {
        mejorPuntaje = puntos;
        mejor = r;
      }
    }
  }
  if (parecido && mejor > 0) return mejor;
  return std::nullopt;
}

// --- The list area -----------------------------------------------------------------------

class ListaReferencia : public QWidget {
 public:
  explicit ListaReferencia(Ventana* ventana) : QWidget(ventana), ventana_(ventana) {
    setObjectName("picLista");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ventana_->Dibujar(p);
  }
  bool event(QEvent* e) override {
    // Tab and Ctrl+Tab belong to the list, not to the focus chain.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        ventana_->Tecla(k);
        return true;
      }
    }
    return QWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override { ventana_->Tecla(e); }
  void mousePressEvent(QMouseEvent* e) override { ventana_->Clic(int(e->position().y()), false); }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    ventana_->Clic(int(e->position().y()), true);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (ventana_->barra_) ventana_->barra_->event(e);
  }

 private:
  Ventana* ventana_;
};

// --- The search dialog -------------------------------------------------------------------

namespace {

bool DialogoBusqueda(QWidget* padre, OpcionesBusqueda& opciones) {
  QDialog d(padre);
  d.setObjectName("frmBusca");
  d.setWindowTitle("Búsqueda");
  d.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* etiqueta = new QLabel("Escriba el texto a buscar ", &d);
  auto* texto = new QLineEdit(QString::fromStdString(opciones.texto), &d);
  texto->selectAll();
  etiqueta->setBuddy(texto);
  auto* parecido = new QCheckBox("&Buscar el más parecido", &d);
  parecido->setChecked(opciones.parecido);
  auto* atras = new QCheckBox("&Hacia atrás", &d);
  atras->setChecked(opciones.atras);
  auto* botones = new QDialogButtonBox(&d);
  botones->addButton("&Aceptar", QDialogButtonBox::AcceptRole)->setDefault(true);
  botones->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  auto* capas = new QVBoxLayout(&d);
  capas->addWidget(etiqueta);
  capas->addWidget(texto);
  capas->addWidget(parecido);
  capas->addWidget(atras);
  capas->addWidget(botones);
  CentrarEnPantalla(&d);
  if (d.exec() != QDialog::Accepted) return false;
  opciones.texto = texto->text().trimmed().toStdString();
  opciones.parecido = parecido->isChecked();
  opciones.atras = atras->isChecked();
  return true;
}

}  // namespace

// --- Ventana -------------------------------------------------------------------------------

Ventana::Ventana(Sesion& sesion, InteraccionQt& ui, const DescripcionReferencia& descripcion,
                 QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), descripcion_(descripcion), fuente_("Arial") {
  setObjectName("Ventana");
  setWindowTitle(QString::fromStdString(descripcion.tabla.Titulo));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  pedirBusqueda = [this](OpcionesBusqueda& o) { return DialogoBusqueda(this, o); };

  std::string archivo = descripcion_.archivo;
  if (archivo.empty()) archivo = sesion.carpetas.Buscar(descripcion_.tabla.Archivo);
  std::string error;
  auto bytes = archivo.empty() ? std::nullopt : LeerArchivoCompleto(archivo, error);
  if (!bytes) {
    Mensaje m;
    m.texto = "No se pudo abrir el archivo " +
              (archivo.empty() ? descripcion_.tabla.Archivo : archivo) +
              (error.empty() ? "" : "\n" + error);
    m.icono = Icono::Exclamacion;
    ui_.Mostrar(m);
    return;
  }
  abierta_ = true;
  registros_ = LeerTablaReferencia(*bytes, descripcion_.tabla);
  pagina_.registros = static_cast<int>(registros_.size());
  pagina_.visibles = descripcion_.filasVisibles;
  pagina_.primero = descripcion_.primerRegistro;
  pagina_.actual = descripcion_.filaActual;
  pagina_.Normalizar();

  fuente_.setPointSize(8);
  int anchoLista = 2;
  for (std::size_t i = 0; i < descripcion_.tabla.Campos.size(); ++i) anchoLista += Ancho(int(i)) + 1;
  int altoLista = (pagina_.visibles + 1) * Paso() + 2;

  // The bar: search and help.
  auto* barraBotones = new QWidget(this);
  barraBotones->setFixedHeight(kBarra);
  TiraImagenes normal = CargarTira("toolsvf.bmp", 2, sesion.carpetas.programa);
  TiraImagenes presionada = CargarTira("toolsvo.bmp", 2, sesion.carpetas.programa);
  auto* buscar = new BotonImagen(normal.CopyCell(1), presionada.CopyCell(1), barraBotones);
  buscar->setObjectName("imgTool0");
  buscar->setToolTip(" Buscar [F3] ");
  auto* ayuda = new BotonImagen(normal.CopyCell(2), presionada.CopyCell(2), barraBotones);
  ayuda->setObjectName("imgTool1");
  ayuda->setToolTip(" Ayuda [F1] ");
  auto* filaBotones = new QHBoxLayout(barraBotones);
  filaBotones->setContentsMargins(2, 0, 2, 0);
  filaBotones->setSpacing(2);
  for (BotonImagen* b : {buscar, ayuda}) {
    b->setFixedSize(b->sizeHint().boundedTo(QSize(kBarra - 2, kBarra - 2)));
    filaBotones->addWidget(b);
  }
  filaBotones->addStretch();
  connect(buscar, &BotonImagen::Pulsado, this, [this] { Buscar(false); });
  connect(ayuda, &BotonImagen::Pulsado, this,
          [this] { MostrarAyuda(this, sesion_.carpetas.programa, kContextoAyuda, ui_); });

  lista_ = new ListaReferencia(this);
  lista_->setFixedSize(anchoLista, altoLista);
  auto* filaLista = new QHBoxLayout;
  filaLista->setContentsMargins(0, 0, 0, 0);
  filaLista->setSpacing(0);
  filaLista->addWidget(lista_);
  if (pagina_.registros > pagina_.visibles) {
    barra_ = new QScrollBar(Qt::Vertical, this);
    barra_->setObjectName("VScroll1");
    barra_->setRange(1, pagina_.registros - pagina_.visibles + 1);
    barra_->setSingleStep(1);
    barra_->setPageStep(pagina_.visibles);
    barra_->setValue(pagina_.primero);
    barra_->setFixedHeight(altoLista);
    connect(barra_, &QScrollBar::valueChanged, this, [this](int v) {
      pagina_.primero = v;
      Refrescar();
    });
    filaLista->addWidget(barra_);
  }
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  capas->addWidget(barraBotones);
  capas->addLayout(filaLista);
  capas->setSizeConstraint(QLayout::SetFixedSize);
  lista_->setFocus();

  // At the given place (or centred), kept inside the screen on the right and at the bottom.
  adjustSize();
  if (descripcion_.centrada) {
    CentrarEnPantalla(this);
  } else {
    QScreen* pantalla = QGuiApplication::screenAt(descripcion_.posicion);
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint esquina = descripcion_.posicion;
    QSize tamano = sizeHint();
    esquina.setX(std::min(esquina.x(), area.right() - tamano.width()));
    esquina.setY(std::min(esquina.y(), area.bottom() - tamano.height()));
    move(esquina);
  }
}

int Ventana::Paso() const { return QFontMetrics(fuente_).boundingRect("W").height() + 1; }

int Ventana::Ancho(int campo) const {
  const CampoReferencia& c = descripcion_.tabla.Campos[std::size_t(campo)];
  if (c.Ancho > 0) return c.Ancho;
  // Without a width of its own a column takes its header or its widest possible field.
  QFontMetrics medidas(fuente_);
  return std::max(medidas.horizontalAdvance(QString::fromStdString(c.Encabezado)),
                  medidas.horizontalAdvance(QString(c.Longitud, '0'))) + 4;
}

void Ventana::Refrescar() {
  descripcion_.primerRegistro = pagina_.primero;
  descripcion_.filaActual = pagina_.actual;
  if (barra_ && barra_->value() != pagina_.primero) {
    QSignalBlocker bloqueo(barra_);
    barra_->setValue(pagina_.primero);
  }
  if (lista_) lista_->update();
}

void Ventana::Dibujar(QPainter& p) {
  QRect area = lista_->rect();
  p.fillRect(area, Qt::white);
  int paso = Paso();
  const auto& campos = descripcion_.tabla.Campos;
  QFontMetrics medidas(fuente_);
  p.setFont(fuente_);

  auto escribir = [&](int x, int y, int ancho, const QString& texto, bool derecha) {
    // The longest beginning of the text that fits in the column.
    QString corto = texto;
    while (!corto.isEmpty() && medidas.horizontalAdvance(corto) > ancho) corto.chop(1);
    int ancho_ = medidas.horizontalAdvance(corto);
    int xTexto = derecha ? x + ancho - ancho_ : x;
    p.drawText(QRect(xTexto, y, ancho_ + 1, paso), Qt::AlignLeft | Qt::AlignVCenter, corto);
  };

  // Header row.
  p.fillRect(QRect(1, 1, area.width() - 2, paso), kFondoEncabezado);
  int x = 2;
  p.setPen(kTextoEncabezado);
  for (std::size_t i = 0; i < campos.size(); ++i) {
    int ancho = Ancho(int(i));
    QString texto = QString::fromStdString(campos[i].Encabezado);
    int w = std::min(medidas.horizontalAdvance(texto), ancho);
    int xTexto = campos[i].Derecha ? x + ancho - w : x;
    p.drawText(QRect(xTexto, 1, w + 1, paso), Qt::AlignLeft | Qt::AlignVCenter, texto);
    x += ancho + 1;
  }
  // Records of the page.
  for (int fila = 1; fila <= pagina_.visibles; ++fila) {
    int r = pagina_.primero + fila - 1;
    if (r < 1 || r > pagina_.registros) break;
    int y = 1 + fila * paso;
    bool elegida = fila == pagina_.actual;
    if (elegida) p.fillRect(QRect(2, y, x - 3, paso), kFondoElegida);
    p.setPen(elegida ? kTextoElegida : kTextoDatos);
    int xc = 2;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      int ancho = Ancho(int(i));
      const auto& valores = registros_[std::size_t(r - 1)];
      QString texto = i < valores.size() ? QString::fromStdString(valores[i]) : QString();
      escribir(xc, y, ancho, texto, campos[i].Derecha);
      xc += ancho + 1;
    }
  }
  // Grid lines and the frame.
  p.setPen(kLineas);
  int xl = 2;
  for (std::size_t i = 0; i + 1 < campos.size(); ++i) {
    xl += Ancho(int(i)) + 1;
    p.drawLine(xl - 1, 1, xl - 1, area.height() - 2);
  }
  for (int fila = 1; fila <= pagina_.visibles; ++fila)
    p.drawLine(1, 1 + fila * paso - 1, area.width() - 2, 1 + fila * paso - 1);
  p.setPen(Qt::black);
  p.drawRect(area.adjusted(0, 0, -1, -1));
}

void Ventana::Tecla(QKeyEvent* e) {
  bool control = e->modifiers() & Qt::ControlModifier;
  bool mayusculas = e->modifiers() & Qt::ShiftModifier;
  switch (e->key()) {
    case Qt::Key_Up: pagina_.Arriba(); break;
    case Qt::Key_Down: pagina_.Abajo(); break;
    case Qt::Key_Home: control ? pagina_.PrimerRegistro() : pagina_.Inicio(); break;
    case Qt::Key_End: control ? pagina_.UltimoRegistro() : pagina_.Fin(); break;
    case Qt::Key_PageUp: pagina_.PaginaAnterior(); break;
    case Qt::Key_PageDown: pagina_.PaginaSiguiente(); break;
    case Qt::Key_F3: Buscar(mayusculas); return;
    case Qt::Key_F1: MostrarAyuda(this, sesion_.carpetas.programa, kContextoAyuda, ui_); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Elegir(); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Tab:
      if (control) {
        valor_ = "CONTROLTAB";
        emit Elegido("CONTROLTAB");
        accept();
      }
      return;
    default: {
      QString texto = e->text();
      if (!control && texto.size() == 1 && texto[0].isPrint()) {
        Buscar(false, texto);
        return;
      }
      e->ignore();
      return;
    }
  }
  Refrescar();
}

void Ventana::Clic(int y, bool doble) {
  int fila = (y - 1) / Paso();
  if (fila < 1 || fila > pagina_.visibles || pagina_.primero + fila - 1 > pagina_.registros) return;
  pagina_.actual = fila;
  Refrescar();
  if (doble) Elegir();
}

void Ventana::Buscar(bool repetir, const QString& inicial) {
  if (!repetir || busqueda.texto.empty()) {
    OpcionesBusqueda opciones = busqueda;
    if (!inicial.isEmpty()) opciones.texto = inicial.toStdString();
    if (!pedirBusqueda(opciones)) {
      busqueda.texto.clear();
      return;
    }
    busqueda = opciones;
    busqueda.texto = Recortar(busqueda.texto);
  }
  if (busqueda.texto.empty()) return;
  auto r = BuscarReferencia(registros_, pagina_.Registro(), busqueda.texto, busqueda.parecido,
                            busqueda.atras);
  if (!r) return;
  pagina_.MostrarRegistro(*r);
  Refrescar();
}

void Ventana::Elegir() {
  int r = pagina_.Registro();
  std::string valor;
  if (r >= 1 && r <= pagina_.registros && !registros_[std::size_t(r - 1)].empty())
    valor = Recortar(registros_[std::size_t(r - 1)][0]);
  valor_ = valor;
  emit Elegido(QString::fromStdString(valor));
  if (descripcion_.eligeCierra) accept();
}

std::optional<std::string> AbrirReferencia(Sesion& sesion, InteraccionQt& ui,
                                           DescripcionReferencia& descripcion, QWidget* padre) {
  Ventana ventana(sesion, ui, descripcion, padre);
  if (!ventana.Abierta()) return std::nullopt;
  ventana.exec();
  descripcion.primerRegistro = ventana.Pagina().primero;
  descripcion.filaActual = ventana.Pagina().actual;
  return ventana.Valor();
}

}  // namespace cauzal::gui
