#include "plan/esquemas_color.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/carpetas.h"
#include "model/configuracion.h"
#include "model/inicio.h"
#include "widgets/controles_dialogo.h"

namespace cauzal::gui {

EsquemasColor::EsquemasColor(Sesion& sesion, QWidget* padre) : QDialog(padre), sesion_(sesion) {
  setObjectName("frmSkins");
  setWindowTitle("Esquemas de color");
  auto* capas = new QVBoxLayout(this);
  capas->addWidget(new QLabel("Elija un esquema", this));
  auto* centro = new QHBoxLayout;
  lista_ = new QListWidget(this);
  lista_->setObjectName("lstSkins");
  vista_ = new QLabel(this);
  vista_->setObjectName("imgSkin");
  vista_->setFixedSize(120, 160);
  vista_->setScaledContents(true);
  centro->addWidget(lista_);
  centro->addWidget(vista_);
  capas->addLayout(centro);
  capas->addLayout(FilaAceptarCancelar(this));

  // Names as the user sees them: "Skin01", whatever their case on disk.
  QDir programa(QString::fromStdString(sesion.carpetas.programa));
  QStringList nombres;
  for (const QString& n : programa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    // Only names the settings keep (EsNombreEsquema): another would read back as SKIN01.
    if (EsNombreEsquema(n.toStdString())) nombres << n.left(1).toUpper() + n.mid(1).toLower();
  nombres.sort();
  lista_->addItems(nombres);
  const QString actual = QString::fromStdString(sesion.config.DirectorioSkin);
  int fila = 0;
  for (int i = 0; i < nombres.size(); ++i)
    if (nombres[i].compare(actual, Qt::CaseInsensitive) == 0) fila = i;
  if (!nombres.isEmpty()) lista_->setCurrentRow(fila);
  MostrarVista();

  connect(lista_, &QListWidget::currentRowChanged, this, [this] { MostrarVista(); });
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void EsquemasColor::MostrarVista() {
  QListWidgetItem* elegido = lista_->currentItem();
  if (!elegido) {
    vista_->clear();
    return;
  }
  // The folder on disk may be spelt in any case; the list holds only folders that are there.
  const std::string ruta = CarpetaEsquema(sesion_.carpetas, elegido->text().toStdString());
  QDir carpeta(QString::fromStdString(ruta));
  for (const QString& f : ruta.empty() ? QStringList() : carpeta.entryList(QDir::Files))
    if (f.compare("tool0.bmp", Qt::CaseInsensitive) == 0) {
      vista_->setPixmap(QPixmap(carpeta.filePath(f)));
      return;
    }
  vista_->clear();  // a set without its preview shows none
}

void EsquemasColor::accept() {
  QListWidgetItem* elegido = lista_->currentItem();
  if (!elegido) {
    Mensaje m;
    m.texto = "Debe elegir un esquema";
    m.icono = Icono::Informacion;
    sesion_.ui->Mostrar(m);
    return;
  }
  sesion_.config.DirectorioSkin = elegido->text().trimmed().toStdString();
  std::string error;
  GrabarConfiguracion(sesion_, error);
  QDialog::accept();
}

}  // namespace cauzal::gui
