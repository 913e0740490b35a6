#include "widgets/plataforma.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "model/direcciones.h"
#include "model/interaccion.h"

namespace cauzal::gui {

char SeparadorDecimalDelUsuario() {
  const QString punto = QLocale().decimalPoint();
  return punto.size() == 1 && (punto[0] == QLatin1Char(',') || punto[0] == QLatin1Char('.'))
             ? punto[0].toLatin1()
             : '.';
}

void CentrarEnPantalla(QWidget* ventana) {
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  QRect area = pantalla->availableGeometry();
  QSize tamano = ventana->frameGeometry().size();
  if (!ventana->isVisible()) tamano = ventana->size();
  ventana->move(area.x() + (area.width() - tamano.width()) / 2,
                area.y() + (area.height() - tamano.height()) / 2);
}

QString FamiliaPlataforma(int versionMayor) {
  switch (versionMayor) {
    case 3: return "NT 3.51";
    case 4: return "95/98/Me/NT 4.0";
    case 5: return "2000/XP/Server 2003/Server 2003 R2";
    case 6: return "Vista/Server 2008/Server 2008 R2/7/Server 2012/8/Server 2012 R2/8.1";
    case 10: return "10/Server 2016";
    default: return "?";
  }
}

namespace {

// Major and minor number of the running kernel ("6.1.0-18-amd64" -> 6, 1).
std::pair<int, int> VersionKernel() {
  QRegularExpressionMatch m =
      QRegularExpression(R"(^(\d+)\.(\d+))").match(QSysInfo::kernelVersion());
  if (!m.hasMatch()) return {0, 0};
  return {m.captured(1).toInt(), m.captured(2).toInt()};
}

}  // namespace

QString FamiliaDelSistema() {
  if (QSysInfo::kernelType() == "winnt") return FamiliaPlataforma(VersionKernel().first);
  // Every other system the programs are built for runs them.
  QString nombre = QSysInfo::prettyProductName();
  return nombre.isEmpty() ? QSysInfo::kernelType() : nombre;
}

QString NumeroVersionPlataforma(int mayor, int menor) {
  return QString::number(mayor + menor / 100.0, 'f', 2);
}

QString VersionDelSistema() {
  auto [mayor, menor] = VersionKernel();
  QString tipo = QSysInfo::kernelType();
  QString prefijo = tipo == "winnt" ? "Win" : tipo.left(1).toUpper() + tipo.mid(1);
  return prefijo + " " + NumeroVersionPlataforma(mayor, menor);
}

void Reciclar(const std::string& ruta, Interaccion& ui) {
  QString nombre = QString::fromStdString(ruta);
  if (nombre.isEmpty() || !QFile::exists(nombre)) return;
  if (QFile::moveToTrash(nombre)) return;
  // No trash on this system (or on this file system): deleting the file serves.
  if (QFile::remove(nombre)) return;
  Mensaje m;
  m.texto = "Ocurrió un error al tratar de enviar el archivo " + ruta + " a la Papelera de Reciclaje";
  m.icono = Icono::Exclamacion;
  ui.Mostrar(m);
}

void AbrirDireccion(const QString& direccion) {
  // The desktop opens a local file or any scheme with whatever handles it; only a plain web
  // or mail address goes.
  if (!DireccionAbrible(direccion.toStdString())) return;
  QDesktopServices::openUrl(QUrl(direccion));
}

std::unique_ptr<QGuiApplication> AplicacionSinPantalla() {
  if (QGuiApplication::instance()) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
      std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
  });
  static int argc = 1;
  static char nombre[] = "cauzal";
  static char* argv[] = {nombre, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

DevolverMemoria::~DevolverMemoria() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace cauzal::gui
