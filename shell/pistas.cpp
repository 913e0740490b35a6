#include "shell/pistas.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/archivos.h"
#include "model/inicio.h"
#include "model/texto.h"
#include "widgets/plataforma.h"

namespace cauzal::gui {

int Pistas::ultima_ = -1;

std::vector<Pista> LeerPistas(const std::string& bytes) {
  QStringList lineas = QString::fromStdString(Cp1252AUtf8(bytes)).split('\n');
  for (QString& l : lineas) {
    if (l.endsWith('\r')) l.chop(1);
    l.replace('|', '\n');
  }
  while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  std::vector<Pista> pistas;
  for (qsizetype i = 0; i + 1 < lineas.size(); i += 2) pistas.push_back({lineas[i], lineas[i + 1]});
  return pistas;
}

std::vector<Pista> LeerArchivoPistas(const Carpetas& carpetas) {
  std::string ruta = carpetas.Buscar("PISTAS.DAT");
  if (ruta.empty()) return {};
  std::string error;
  auto bytes = LeerArchivoCompleto(ruta, error);
  return bytes ? LeerPistas(*bytes) : std::vector<Pista>{};
}

int ElegirPista(int cantidad, int ultima, QRandomGenerator& azar) {
  if (cantidad <= 1) return 0;
  int i;
  do {
    i = static_cast<int>(azar.bounded(cantidad));
  } while (i == ultima);
  return i;
}

Pistas::Pistas(Sesion& sesion, std::vector<Pista> pistas, QWidget* padre)
    : QDialog(padre),
      sesion_(sesion),
      pistas_(std::move(pistas)),
      azar_(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {
  setObjectName("Pistas");
  setWindowTitle("Pista del Día");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  titulo_ = new QLabel(this);
  titulo_->setObjectName("lblTitulo");
  QFont grande = titulo_->font();
  grande.setPointSizeF(grande.pointSizeF() * 1.6);
  grande.setBold(true);
  titulo_->setFont(grande);
  titulo_->setWordWrap(true);
  texto_ = new QLabel(this);
  texto_->setObjectName("lblTexto");
  texto_->setWordWrap(true);
  texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  texto_->setMinimumSize(420, 120);
  mostrar_ = new QCheckBox(" &Mostrar Pistas al Iniciar", this);
  mostrar_->setObjectName("chkMostrar");
  mostrar_->setChecked(sesion_.config.MostrarPistas != 0);
  connect(mostrar_, &QCheckBox::toggled, this, [this](bool activo) {
    sesion_.config.MostrarPistas = activo ? -1 : 0;
    std::string error;
    GrabarConfiguracion(sesion_, error);
  });
  auto* siguiente = new QPushButton("&Siguiente Pista", this);
  siguiente->setObjectName("cmdSiguiente");
  connect(siguiente, &QPushButton::clicked, this, &Pistas::SiguientePista);
  auto* cerrar = new QPushButton("&Cerrar", this);
  cerrar->setObjectName("cmdCerrar");
  cerrar->setDefault(true);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);

  auto* botones = new QHBoxLayout;
  botones->addWidget(mostrar_);
  botones->addStretch();
  botones->addWidget(siguiente);
  botones->addWidget(cerrar);
  auto* capas = new QVBoxLayout(this);
  capas->addWidget(titulo_);
  capas->addWidget(texto_, 1);
  capas->addLayout(botones);
  SiguientePista();
  adjustSize();
  CentrarEnPantalla(this);
}

void Pistas::SiguientePista() {
  if (pistas_.empty()) {
    titulo_->setText("No hay archivo de Pistas");
    texto_->setText(QString("Lo sentimos mucho, pero no es posible mostrar las pistas de C.A.Z. ") +
                    "porque no se encuentra el archivo correspondiente. Para corregir esta " +
                    "situación, por favor reinstale el programa, y si el error persiste " +
                    "póngase en contacto con su distribuidor.");
    return;
  }
  ultima_ = ElegirPista(static_cast<int>(pistas_.size()), ultima_, azar_);
  titulo_->setText(pistas_[static_cast<std::size_t>(ultima_)].titulo);
  texto_->setText(pistas_[static_cast<std::size_t>(ultima_)].texto);
}

}  // namespace cauzal::gui
