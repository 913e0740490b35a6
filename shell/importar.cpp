#include "shell/importar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/interaccion.h"
#include "widgets/interaccion_qt.h"

namespace cauzal::gui {

// --- picTabla -------------------------------------------------------------------------------

TablaImportar::TablaImportar(QWidget* padre) : QWidget(padre) {
  setObjectName("picTabla");
  QFont f = font();
  f.setPointSize(9);
  f.setBold(false);
  setFont(f);
  setMouseTracking(true);
}

void TablaImportar::Cargar(std::vector<std::vector<std::string>> filas, std::vector<bool> activas) {
  filas_ = std::move(filas);
  activas_ = std::move(activas);
  QFontMetrics m(font());
  alto_ = m.height() + 1;
  const int blanco = m.horizontalAdvance(' ');
  anchos_.assign(filas_.empty() ? 0 : filas_.front().size(), 0);
  for (const auto& fila : filas_)
    for (std::size_t c = 0; c < fila.size() && c < anchos_.size(); ++c)
      anchos_[c] = std::max(anchos_[c], m.horizontalAdvance(QString::fromStdString(fila[c])) + 2 * blanco);
  int ancho = 1;
  for (int a : anchos_) ancho += a;
  setFixedSize(ancho, alto_ * static_cast<int>(filas_.size()) + 1);
  update();
}

int TablaImportar::Izquierda(int c) const {
  int x = 0;
  for (int i = 1; i < c && i <= static_cast<int>(anchos_.size()); ++i) x += anchos_[static_cast<std::size_t>(i - 1)];
  return x;
}

int TablaImportar::Ancho(int c) const {
  return c >= 1 && c <= static_cast<int>(anchos_.size()) ? anchos_[static_cast<std::size_t>(c - 1)] : 0;
}

int TablaImportar::ColumnaEn(int x) const {
  int izquierda = 0;
  for (std::size_t c = 0; c < anchos_.size(); ++c) {
    if (x >= izquierda && x < izquierda + anchos_[c]) return static_cast<int>(c) + 1;
    izquierda += anchos_[c];
  }
  return 0;
}

void TablaImportar::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(rect(), Qt::white);
  if (filas_.empty()) return;
  const int blanco = QFontMetrics(font()).horizontalAdvance(' ');
  g.fillRect(0, 0, width() - 1, alto_, palette().color(QPalette::Window));
  for (std::size_t f = 0; f < filas_.size(); ++f) {
    int x = 0;
    for (std::size_t c = 0; c < filas_[f].size() && c < anchos_.size(); ++c) {
      bool activa = c < activas_.size() && activas_[c];
      g.setPen(activa ? QColor(Qt::black) : QColor(128, 128, 128));
      g.drawText(QRect(x + blanco, static_cast<int>(f) * alto_, anchos_[c] - blanco, alto_),
                 Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(filas_[f][c]));
      x += anchos_[c];
    }
  }
  g.setPen(Qt::black);
  for (std::size_t f = 0; f <= filas_.size(); ++f) {
    int y = static_cast<int>(f) * alto_;
    g.drawLine(0, y, width() - 1, y);
  }
  int x = 0;
  g.drawLine(0, 0, 0, height() - 1);
  for (int a : anchos_) {
    x += a;
    g.drawLine(x, 0, x, height() - 1);
  }
}

void TablaImportar::mousePressEvent(QMouseEvent* evento) {
  int c = ColumnaEn(static_cast<int>(evento->position().x()));
  emit Click(c, evento->button());
}

void TablaImportar::mouseMoveEvent(QMouseEvent* evento) {
  emit Movido(evento->globalPosition().toPoint());
}

// --- The form -------------------------------------------------------------------------------

Importar::Importar(const DefinicionImportacion& d, std::string bytes, QWidget* padre)
    : QDialog(padre), d_(d), bytes_(std::move(bytes)) {
  setObjectName("Importar");
  setWindowTitle("Configuración de campos a importar");
  auto* capas = new QVBoxLayout(this);

  auto* label1 = new QLabel(
      QString("La siguiente tabla presenta el contenido ") + "del archivo a importar; " +
          "organice los encabezados de las columnas " + "de manera que describan correctamente el " +
          "contenido del archivo: " + "\n\n" + "- Para cambiar de sitio un encabezado haga " +
          "click sobre él (el cursor del ratón cambia) " + "y luego haga click en la columna en que " +
          "desea ubicarlo." + "\n\n" + "- Para ignorar una columna haga click derecho " +
          "sobre ella, e igualmente para activarla.",
      this);
  label1->setObjectName("Label1");
  label1->setWordWrap(true);
  capas->addWidget(label1);

  marco_ = new QScrollArea(this);
  marco_->setObjectName("picMarco");
  marco_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  marco_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  marco_->setWidgetResizable(false);
  marco_->horizontalScrollBar()->setObjectName("HScroll1");
  tabla_ = new TablaImportar;
  marco_->setWidget(tabla_);
  capas->addWidget(marco_);
  connect(tabla_, &TablaImportar::Click, this, [this](int c, Qt::MouseButton b) {
    if (b == Qt::LeftButton) ClickIzquierdo(c);
    else if (b == Qt::RightButton) ClickDerecho(c);
  });
  caja_ = new QLabel(this, Qt::ToolTip);
  caja_->setFrameShape(QFrame::Box);
  caja_->hide();
  connect(tabla_, &TablaImportar::Movido, this, [this](QPoint global) {
    if (picada_) caja_->move(global + QPoint(10, 10));
  });

  auto* abajo = new QHBoxLayout;
  auto* marcoSeparador = new QGroupBox(" Separador de Columnas ", this);
  auto* capasSeparador = new QVBoxLayout(marcoSeparador);
  separadores_ = new QButtonGroup(this);
  const std::pair<const char*, Separador> opciones[] = {{"&Coma", Separador::Coma},
                                                        {"&Tabulación", Separador::Tabulacion},
                                                        {"&Punto y Coma", Separador::PuntoYComa}};
  for (const auto& [texto, sep] : opciones) {
    auto* b = new QRadioButton(texto, marcoSeparador);
    separadores_->addButton(b, static_cast<int>(sep));
    capasSeparador->addWidget(b);
  }
  separadores_->button(static_cast<int>(Separador::Coma))->setObjectName("Option1");
  separadores_->button(static_cast<int>(Separador::Tabulacion))->setObjectName("Option2");
  separadores_->button(static_cast<int>(Separador::PuntoYComa))->setObjectName("Option3");
  separadores_->button(static_cast<int>(d_.opciones.separador))->setChecked(true);
  abajo->addWidget(marcoSeparador);

  auto* marcoOpciones = new QGroupBox(" Opciones del Archivo ", this);
  auto* capasOpciones = new QVBoxLayout(marcoOpciones);
  comaDecimal_ = new QCheckBox("Coma &decimal en los números (12,5)", marcoOpciones);
  comaDecimal_->setObjectName("chkComaDecimal");
  comaDecimal_->setChecked(d_.opciones.comaDecimal);
  encabezado_ = new QCheckBox("La primera línea tiene los &encabezados", marcoOpciones);
  encabezado_->setObjectName("chkEncabezado");
  encabezado_->setChecked(d_.opciones.encabezado);
  comillas_ = new QCheckBox("Campos entre co&millas pueden contener el separador", marcoOpciones);
  comillas_->setObjectName("chkComillas");
  comillas_->setChecked(d_.opciones.comillas);
  auto* filaCodificacion = new QHBoxLayout;
  auto* lbl = new QLabel("C&odificación:", marcoOpciones);
  codificacion_ = new QComboBox(marcoOpciones);
  codificacion_->setObjectName("cboCodificacion");
  codificacion_->addItems({"Automática", "Windows-1252", "UTF-8"});
  codificacion_->setCurrentIndex(static_cast<int>(d_.opciones.codificacion));
  lbl->setBuddy(codificacion_);
  etiquetaCodificacion_ = new QLabel(marcoOpciones);
  filaCodificacion->addWidget(lbl);
  filaCodificacion->addWidget(codificacion_);
  filaCodificacion->addWidget(etiquetaCodificacion_);
  filaCodificacion->addStretch();
  capasOpciones->addWidget(comaDecimal_);
  capasOpciones->addWidget(encabezado_);
  capasOpciones->addWidget(comillas_);
  capasOpciones->addLayout(filaCodificacion);
  abajo->addWidget(marcoOpciones, 1);

  auto* botones = new QVBoxLayout;
  auto* aceptar = new QPushButton("&Aceptar", this);
  aceptar->setObjectName("cmdAceptar");
  aceptar->setAutoDefault(false);
  auto* cancelar = new QPushButton("&Cancelar", this);
  cancelar->setObjectName("cmdCancelar");
  cancelar->setAutoDefault(false);
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  botones->addStretch();
  abajo->addLayout(botones);
  capas->addLayout(abajo);

  connect(aceptar, &QPushButton::clicked, this, &Importar::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(separadores_, &QButtonGroup::idClicked, this, [this](int id) {
    d_.opciones.separador = static_cast<Separador>(id);
    Reiniciar();
  });
  connect(comaDecimal_, &QCheckBox::toggled, this, [this](bool v) { d_.opciones.comaDecimal = v; });
  connect(encabezado_, &QCheckBox::toggled, this, [this](bool v) {
    d_.opciones.encabezado = v;
    Reiniciar();
  });
  connect(comillas_, &QCheckBox::toggled, this, [this](bool v) {
    d_.opciones.comillas = v;
    Reiniciar();
  });
  connect(codificacion_, &QComboBox::currentIndexChanged, this, [this](int i) {
    d_.opciones.codificacion = static_cast<Codificacion>(i);
    Reiniciar();
  });
  Reiniciar();
}

void Importar::Reiniciar() {
  archivo_ = LeerArchivoTexto(bytes_, d_.opciones);
  as_ = ProponerColumnas(d_, archivo_);
  // A byte-order mark may have decided it (UTF-16), whatever the option says.
  etiquetaCodificacion_->setText(QString("(leído como ") + NombreCodificacionLeida(archivo_.codificacion) + ")");
  picada_ = 0;
  caja_->hide();
  tabla_->unsetCursor();
  Recargar();
}

void Importar::Recargar() {
  tabla_->Cargar(TablaMuestra(d_, archivo_, as_), as_.activa);
  // The frame is as wide as the table, up to the screen less 60 pixels; beyond, it scrolls.
  int pantalla = 1024;
  if (QScreen* s = screen()) pantalla = s->availableGeometry().width();
  int ancho = std::min(tabla_->width() + 2 * marco_->frameWidth(), pantalla - 60);
  marco_->setFixedWidth(std::max(ancho, 200));
  int barra = tabla_->width() + 2 * marco_->frameWidth() > ancho
                  ? marco_->horizontalScrollBar()->sizeHint().height()
                  : 0;
  marco_->setHorizontalScrollBarPolicy(barra ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  marco_->setFixedHeight(tabla_->height() + 2 * marco_->frameWidth() + barra);
  adjustSize();
}

int Importar::ColumnaPicada() const { return picada_; }

void Importar::ClickIzquierdo(int columna) {
  if (columna < 1 || columna > as_.Mostradas()) return;
  if (!picada_) {
    picada_ = columna;
    tabla_->setCursor(Qt::SizeHorCursor);
    caja_->setText(QString::fromStdString(tabla_->Filas().front()[static_cast<std::size_t>(columna - 1)]));
    caja_->adjustSize();
    caja_->move(QCursor::pos() + QPoint(10, 10));
    caja_->show();
    return;
  }
  as_.Intercambiar(picada_, columna);
  picada_ = 0;
  caja_->hide();
  tabla_->unsetCursor();
  Recargar();
}

void Importar::ClickDerecho(int columna) {
  if (picada_) {
    picada_ = 0;
    caja_->hide();
    tabla_->unsetCursor();
  }
  as_.Alternar(columna, d_.Campos());
  tabla_->Cargar(TablaMuestra(d_, archivo_, as_), as_.activa);
}

void Importar::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape && picada_) {
    picada_ = 0;
    caja_->hide();
    tabla_->unsetCursor();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void Importar::Aceptar() {
  if (as_.Activas() > d_.Campos()) {
    InteraccionQt ui(this);
    Mensaje m;
    m.texto = "Ha activado más columnas de las que es\nposible importar.\n\n";
    m.titulo = "Demasiadas columnas";
    m.icono = Icono::Informacion;
    ui.Mostrar(m);
    return;
  }
  accept();
}

}  // namespace cauzal::gui
