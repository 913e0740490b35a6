#include "printing/qt/confirmar_impresion.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace cauzal::gui {

bool ConfirmarImpresion(QWidget* padre, const std::string& mensaje, const std::string& titulo,
                        QPrinter& impresora) {
  QDialog d(padre);
  d.setObjectName("PrnMsg");
  d.setWindowTitle(QString::fromStdString(titulo));
  d.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* capas = new QVBoxLayout(&d);
  auto* texto = new QLabel(QString::fromStdString(mensaje));
  texto->setObjectName("lblMensaje");
  capas->addWidget(texto);
  auto* botones = new QHBoxLayout;
  auto* configurar = new QPushButton("Con&figurar");
  auto* preview = new QPushButton("Pre&view");
  auto* cancelar = new QPushButton("&Cancelar");
  auto* aceptar = new QPushButton("&Aceptar");
  configurar->setObjectName("cmdConfigurar");
  preview->setObjectName("cmdPreview");
  cancelar->setObjectName("cmdCancelar");
  aceptar->setObjectName("cmdAceptar");
  preview->hide();
  aceptar->setDefault(true);
  for (QPushButton* b : {configurar, preview, cancelar, aceptar}) botones->addWidget(b);
  capas->addLayout(botones);
  QObject::connect(configurar, &QPushButton::clicked, &d, [&] {
    QPageSetupDialog ajuste(&impresora, &d);
    ajuste.setWindowTitle("Configurar Impresora");
    ajuste.exec();
  });
  QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(aceptar, &QPushButton::clicked, &d, &QDialog::accept);
  return d.exec() == QDialog::Accepted;
}

Mensaje ErrorImpresion(const QPrinter& impresora, const std::string& motivo) {
  Mensaje m;
  const QString destino = impresora.outputFormat() == QPrinter::PdfFormat ? impresora.outputFileName()
                                                                          : impresora.printerName();
  m.texto = "No se pudo imprimir en " + destino.toStdString();
  if (!motivo.empty()) m.texto += "\n" + motivo;
  m.titulo = "Error de Impresión";
  m.icono = Icono::Exclamacion;
  return m;
}

}  // namespace cauzal::gui
