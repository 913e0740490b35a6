#include "shell/dialogo_importar_sig.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/controles_dialogo.h"

namespace cauzal::gui {
namespace {

constexpr const char* kTodas = "(todas las capas)";

// A layer's name without the "(puntos, 12)" CapasSig adds.
QString NombreCapa(const std::string& capa) {
  const std::size_t i = capa.rfind(" (");
  return QString::fromStdString(i == std::string::npos ? capa : capa.substr(0, i));
}

QComboBox* Capas(const std::vector<std::string>& capas, const std::string& elegida, const char* nombre,
                 QWidget* padre) {
  auto* c = new QComboBox(padre);
  c->setObjectName(nombre);
  c->addItem(kTodas, QString());
  for (const std::string& capa : capas) c->addItem(QString::fromStdString(capa), NombreCapa(capa));
  const int i = c->findData(QString::fromStdString(elegida));
  c->setCurrentIndex(i >= 0 ? i : 0);
  return c;
}

}  // namespace

DialogoImportarSig::DialogoImportarSig(const std::vector<std::string>& capas, const PedidoImportacionSig& p,
                                       char separadorDecimal, QWidget* padre)
    : QDialog(padre) {
  setObjectName("DialogoImportarSig");
  setWindowTitle("Importar desde SIG o CAD");
  auto* raiz = new QVBoxLayout(this);

  auto* origen = new QGroupBox("Capas", this);
  auto* g = new QGridLayout(origen);
  camaras_ = Capas(capas, p.capas.capaCamaras, "cboCapaCamaras", origen);
  tramos_ = Capas(capas, p.capas.capaTramos, "cboCapaTramos", origen);
  const std::pair<const char*, QWidget*> filas[] = {{"&Cámaras (puntos, bloques, círculos):", camaras_},
                                                   {"&Tramos (líneas y polilíneas):", tramos_}};
  int fila = 0;
  for (auto [texto, caja] : filas) {
    auto* etiqueta = new QLabel(texto, origen);
    etiqueta->setBuddy(caja);
    g->addWidget(etiqueta, fila, 0);
    g->addWidget(caja, fila++, 1);
  }
  g->setColumnStretch(1, 1);
  raiz->addWidget(origen);

  auto* union_ = new QGroupBox("Extremos de las líneas", this);
  auto* gu = new QGridLayout(union_);
  tolerancia_ = new QDoubleSpinBox(union_);
  tolerancia_->setObjectName("txtTolerancia");
  tolerancia_->setLocale(separadorDecimal == ',' ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
  tolerancia_->setRange(0, 1000);
  tolerancia_->setDecimals(3);
  tolerancia_->setSingleStep(0.1);
  tolerancia_->setSuffix(" m");
  tolerancia_->setValue(p.red.tolerancia);
  auto* etiqueta = new QLabel("Se unen a la cámara que esté a menos de:", union_);
  etiqueta->setBuddy(tolerancia_);
  crear_ = new QRadioButton("Un extremo lejos de toda cámara &crea una cámara allí", union_);
  crear_->setObjectName("optCrearCamaras");
  informar_ = new QRadioButton("Un extremo lejos de toda cámara deja la línea &fuera (y la informa)", union_);
  informar_->setObjectName("optInformar");
  (p.red.crearCamaras ? crear_ : informar_)->setChecked(true);
  gu->addWidget(etiqueta, 0, 0);
  gu->addWidget(tolerancia_, 0, 1);
  gu->addWidget(crear_, 1, 0, 1, 2);
  gu->addWidget(informar_, 2, 0, 1, 2);
  raiz->addWidget(union_);

  auto* sentido = new QGroupBox("Sentido de los tramos", this);
  auto* gs = new QVBoxLayout(sentido);
  porLinea_ = new QRadioButton("El de la &línea: de su primer vértice al último", sentido);
  porLinea_->setObjectName("optSentidoLinea");
  porCotas_ = new QRadioButton("De la c&ota de tapa mayor a la menor", sentido);
  porCotas_->setObjectName("optSentidoCotas");
  (p.red.sentidoPorCotas ? porCotas_ : porLinea_)->setChecked(true);
  gs->addWidget(porLinea_);
  gs->addWidget(porCotas_);
  raiz->addWidget(sentido);

  raiz->addLayout(FilaAceptarCancelar(this));
}

void DialogoImportarSig::Aplicar(PedidoImportacionSig& p) const {
  p.capas.capaCamaras = camaras_->currentData().toString().toStdString();
  p.capas.capaTramos = tramos_->currentData().toString().toStdString();
  p.red.tolerancia = tolerancia_->value();
  p.red.crearCamaras = crear_->isChecked();
  p.red.sentidoPorCotas = porCotas_->isChecked();
}

}  // namespace cauzal::gui
