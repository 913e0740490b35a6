#include "widgets/interaccion_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "widgets/avance_calculo.h"

namespace cauzal::gui {

namespace {

QMessageBox::StandardButton Boton(Respuesta r) {
  switch (r) {
    case Respuesta::Si: return QMessageBox::Yes;
    case Respuesta::No: return QMessageBox::No;
    case Respuesta::Cancelar: return QMessageBox::Cancel;
    case Respuesta::Aceptar: return QMessageBox::Ok;
  }
  return QMessageBox::Ok;
}

}  // namespace

QWidget* InteraccionQt::Padre() const {
  // A question asked from a modal window (the results, a dialog) belongs over it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return padre_;
}

Respuesta InteraccionQt::Mostrar(const Mensaje& m) {
  if (respondedor) return respondedor(m);
  QMessageBox caja(Padre());
  // A message without a title of its own shows the program's, not the executable's name.
  caja.setWindowTitle(m.titulo.empty() ? QString(kTituloPrograma) : QString::fromStdString(m.titulo));
  caja.setText(QString::fromStdString(m.texto));
  switch (m.icono) {
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
  }
  switch (m.botones) {
    case Botones::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
    case Botones::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Botones::SiNoCancelar:
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case Botones::AceptarCancelar:
      caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  caja.setDefaultButton(Boton(m.porDefecto));
  bool ocupado = QApplication::overrideCursor() != nullptr;
  if (ocupado) QApplication::setOverrideCursor(Qt::ArrowCursor);
  int r = caja.exec();
  if (ocupado) QApplication::restoreOverrideCursor();
  switch (r) {
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    case QMessageBox::Cancel: return Respuesta::Cancelar;
    case QMessageBox::Ok: return Respuesta::Aceptar;
    default: return m.botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
  }
}

QString FiltroQt(const std::string& filtro) {
  QStringList partes = QString::fromStdString(filtro).split('|');
  QStringList resultado;
  for (int i = 0; i + 1 < partes.size(); i += 2) {
    QString nombre = partes[i];
    int parentesis = nombre.indexOf('(');
    if (parentesis > 0) nombre = nombre.left(parentesis).trimmed();
    QStringList patrones;
    for (const QString& p : partes[i + 1].split(';', Qt::SkipEmptyParts)) {
      patrones << p;
      if (p.toLower() != p) patrones << p.toLower();
      if (p.toUpper() != p) patrones << p.toUpper();
    }
    patrones.removeDuplicates();
    resultado << nombre + " (" + patrones.join(' ') + ")";
  }
  return resultado.join(";;");
}

std::optional<std::string> InteraccionQt::ElegirArchivo(const PedidoArchivo& p) {
  if (elector) return elector(p);
  QString inicial = QString::fromStdString(p.rutaInicial);
  QFileDialog dialogo(Padre(), QString::fromStdString(p.titulo));
  if (!inicial.isEmpty()) {
    QFileInfo info(inicial);
    dialogo.setDirectory(info.absolutePath());
    dialogo.selectFile(info.fileName());
  }
  dialogo.setNameFilter(FiltroQt(p.filtro));
  dialogo.setDefaultSuffix(QString::fromStdString(p.extension));
  dialogo.setAcceptMode(p.grabar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo.setFileMode(p.grabar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The commands ask their own replace question where they need one.
  dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
    return std::nullopt;
  return dialogo.selectedFiles().first().toStdString();
}

void InteraccionQt::Pitido() { QApplication::beep(); }

void InteraccionQt::CursorEspera(bool activo) {
  if (activo) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void InteraccionQt::MostrarProgreso(const std::string& titulo, int minimo, int maximo) {
  if (!avance_) avance_ = new AvanceCalculo(padre_);
  avance_->Iniciar(QString::fromStdString(titulo), minimo, maximo);
  QCoreApplication::processEvents();
}

void InteraccionQt::ActualizarProgreso(const std::string& linea, int posicion) {
  if (!avance_) return;
  avance_->Avanzar(QString::fromStdString(linea), posicion);
  QCoreApplication::processEvents();
}

void InteraccionQt::CerrarProgreso() {
  if (avance_) avance_->hide();
}

bool InteraccionQt::Interrumpir() {
  QCoreApplication::processEvents();
  return avance_ && avance_->isVisible() && avance_->Interrumpido();
}

std::optional<std::string> InteraccionQt::PedirTexto(const std::string& pregunta,
                                                     const std::string& titulo,
                                                     const std::string& propuesto) {
  if (lector) return lector(pregunta);
  bool aceptado = false;
  QString texto = QInputDialog::getText(Padre(), QString::fromStdString(titulo),
                                        QString::fromStdString(pregunta), QLineEdit::Normal,
                                        QString::fromStdString(propuesto), &aceptado);
  if (!aceptado) return std::nullopt;
  return texto.toStdString();
}

}  // namespace cauzal::gui
