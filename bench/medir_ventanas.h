// What the benchmarks and capture tools that drive the windows offscreen share: their
// set-up, a clock, the process's memory, a count of paint events by window, a loop that
// waits for something to happen, and mouse events.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/proyecto.h"

namespace cauzal::medir {

using Reloj = std::chrono::steady_clock;

// Before the application object: the offscreen platform unless another was asked for, Qt's
// debug messages and warnings kept quiet (the offscreen platform warns about window hints
// it ignores), and, given a `configuracion` folder, the user's saved settings (window size
// and place) not read.
inline void PrepararEntorno(const QString& configuracion = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
    if (t != QtDebugMsg && t != QtWarningMsg) std::fprintf(stderr, "%s\n", qPrintable(m));
  });
  if (!configuracion.isEmpty()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracion));
}

// A mouse event at `pixel` of `w`, delivered at once.
inline void Raton(QWidget& w, QEvent::Type tipo, QPointF pixel, Qt::MouseButton boton, Qt::MouseButtons botones) {
  QMouseEvent e(tipo, pixel, w.mapToGlobal(pixel), boton, botones, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

inline double Segundos(Reloj::time_point desde) {
  return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
inline double MemoriaMB(const std::string& clave) {
  std::ifstream estado("/proc/self/status");
  std::string linea;
  while (std::getline(estado, linea))
    if (linea.rfind(clave + ":", 0) == 0) return std::atof(linea.c_str() + clave.size() + 1) / 1024.0;
  return 0;
}

// Counts the paint events of every window: a window is on screen once it was painted.
class ContadorPinturas : public QObject {
 public:
  int Pinturas(const QWidget* ventana) const {
    int n = 0;
    for (const QPointer<QWidget>& w : pintados_)
      if (w && (w == ventana || w->window() == ventana)) ++n;
    return n;
  }
  void Olvidar() { pintados_.clear(); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Paint && objeto->isWidgetType())
      pintados_.push_back(static_cast<QWidget*>(objeto));
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> pintados_;  // closed windows' widgets become null
};

// Lets events run until `listo` holds and every pending event was handled; false after
// `limite` seconds without it. The loop sleeps until something happens, as the program's
// own does (a loop that spins would take a core from the drawing threads); a timer wakes
// it to look again.
template <typename F>
bool Esperar(F&& listo, double limite = 60) {
  const auto t0 = Reloj::now();
  QTimer despertador;
  despertador.start(2);
  while (!listo()) {
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (Segundos(t0) > limite) return false;
  }
  QApplication::processEvents();
  return true;
}

// The chamber nearest the point (plan units) for which `admitida(i)` holds; 0 when none.
template <typename F>
int CamaraMasCercana(const Proyecto& p, double x, double y, F&& admitida) {
  int elegida = 0;
  double mejor = 1e300;
  for (int i = 1; i <= p.NumCamaras(); ++i) {
    if (!admitida(i)) continue;
    const double dx = p.TablaCamaras(i, camara::k05X) - x, dy = p.TablaCamaras(i, camara::k06Y) - y;
    if (dx * dx + dy * dy < mejor) mejor = dx * dx + dy * dy, elegida = i;
  }
  return elegida;
}

}  // namespace cauzal::medir
