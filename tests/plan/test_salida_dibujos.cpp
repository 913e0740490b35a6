// The plan and the profiles on paper and in images: the plan printed at 1:1000 on A3 keeps
// true distances (measured on the PDF page by a real PDF reader), the user's chamber radius
// survives a print, and the profile and schemes render something on every surface.
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <cmath>
#include <map>

#include "comun/red_prueba.h"
#include "drawing/geometria_plano.h"
#include "model/comandos_archivo.h"
#include "plan/salida_dibujos.h"

using namespace cauzal;

namespace {

// Centres of the words of page 1 (points from the top left), by text.
std::multimap<QString, QPointF> Palabras(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  p.waitForFinished(30000);
  std::multimap<QString, QPointF> r;
  QRegularExpression palabra(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  auto it = palabra.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
  while (it.hasNext()) {
    auto m = it.next();
    r.insert({m.captured(5), QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                                     (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2)});
  }
  return r;
}

// Dark pixels of a picture: something was drawn.
int Oscuros(const QImage& imagen) {
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) n += qGray(imagen.pixel(x, y)) < 128;
  return n;
}

}  // namespace

class PruebaSalidaDibujos : public QObject {
  Q_OBJECT

 private slots:
  void PlanoAEscalaEnA3() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("sin pdftotext");
    prueba::RedPrueba r;
    QCOMPARE(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"),
             Resultado::Completado);
    r.p.RadioCamaras = 20;
    prueba::CarpetaTemporal carpeta;
    const std::string ruta = carpeta.Ruta() + "plano.pdf";
    OpcionesImpresionPlano o;
    o.escala = 1000;
    o.papel = "A3";
    o.horizontal = true;
    o.factor = 0.5f;
    std::string error;
    QVERIFY2(gui::PlanoSinPantalla(r.s, o, ruta, error), error.c_str());
    // The user's radius is the plan's own; the page used its own one.
    QCOMPARE(r.p.RadioCamaras, 20.0f);

    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(ruta)});
    info.waitForFinished(30000);
    auto hoja = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts \(A3\))")
                    .match(QString::fromUtf8(info.readAllStandardOutput()));
    QVERIFY(hoja.hasMatch());
    QVERIFY(hoja.captured(1).toDouble() > hoja.captured(2).toDouble());  // landscape

    // Chamber labels are centred on their chambers, so two labels lie as far apart on the
    // page as their chambers do at 1:1000. Only labels that occur once are compared.
    const auto palabras = Palabras(QString::fromStdString(ruta));
    QVERIFY(palabras.count("Escala") == 1);
    constexpr double kMmPorPunto = 25.4 / 72;
    std::vector<std::pair<int, QPointF>> hallados;
    for (int c = 1; c <= r.p.NumCamaras(); ++c) {
      const QString etiqueta = QString::fromStdString(r.p.Nombre(c));
      if (palabras.count(etiqueta) != 1) continue;
      const QPointF centro = palabras.find(etiqueta)->second;
      // Labels beyond the printable area are still in the file, clipped away.
      if (centro.x() > 30 && centro.x() < 1160 && centro.y() > 60 && centro.y() < 810)
        hallados.push_back({c, centro});
    }
    QVERIFY2(hallados.size() >= 10, qPrintable(QString::number(hallados.size())));
    double peor = 0;
    for (std::size_t i = 1; i < hallados.size(); ++i) {
      const auto [a, pa] = hallados[0];
      const auto [b, pb] = hallados[i];
      const double real = std::hypot(r.p.TablaCamaras(a, camara::k05X) - r.p.TablaCamaras(b, camara::k05X),
                                     r.p.TablaCamaras(a, camara::k06Y) - r.p.TablaCamaras(b, camara::k06Y));
      const double medida = std::hypot(pa.x() - pb.x(), pa.y() - pb.y()) * kMmPorPunto;
      // At 1:1000 a metre of the plan is a millimetre of paper.
      peor = std::max(peor, std::fabs(medida - real));
    }
    QVERIFY2(peor <= 0.5, qPrintable(QString("desvío %1 mm").arg(peor)));
  }

  void FondoDelPlanoEnPapelDondeEnPantalla() {
    // A green picture over the right half of an 800 x 600 plan, fitted on a 200 x 150 mm page.
    prueba::RedPrueba r;
    prueba::CarpetaTemporal carpeta;
    QImage verde(40, 30, QImage::Format_RGB32);
    verde.fill(QColor(0, 200, 0));
    QVERIFY(verde.save(QString::fromStdString(carpeta.Ruta() + "fondo.png")));
    Proyecto& p = r.p;
    p.ArchivoProyecto = carpeta.Ruta() + "red";
    p.ArchivoFondo = "fondo.png";
    p.VerFondo = -1;
    p.Generales.FondoXi = 400;
    p.Generales.FondoYi = 0;
    p.Generales.FondoXf = 800;
    p.Generales.FondoYf = 600;
    QImage hoja(400, 300, QImage::Format_RGB32);  // 2 px per mm
    hoja.fill(Qt::white);
    {
      QPainter pintor(&hoja);
      gui::PintarPlanoPapel(pintor, r.s, gui::OpcionesPlanoDeSesion(r.s), OpcionesImpresionPlano{},
                            200, 150, 2);
    }
    const PaginaPlano pagina = DisponerPlano(p, 200, 150, 0, 8);
    auto pixel = [&](double x, double y) {
      Punto d = pagina.escala.ADispositivo({x, y});
      return hoja.pixelColor(int(d.x * 2), int(d.y * 2));
    };
    QCOMPARE(pixel(600, 300), QColor(0, 200, 0));
    QCOMPARE(pixel(200, 300), QColor(Qt::white));
  }

  void PerfilYEsquemasDibujanAlgo() {
    prueba::RedPrueba r;
    QCOMPARE(AbrirProyecto(r.s, std::string(CAUZAL_FUENTES) + "/examples/red_pluvial.ALP"),
             Resultado::Completado);
    const std::vector<int> filas = ArmarSecuencia(r.p, "45-43-36");
    QCOMPARE(filas.size(), std::size_t(2));
    OpcionesPerfil o;
    AplicarTemaColor(0, o.colores);
    OpcionesEsquema e;
    AplicarTemaColor(1, e.colores);  // dark: white lines on black
    const QSize tamano(800, 500);
    QVERIFY(Oscuros(gui::ImagenDibujo(gui::PintorPerfil(CalcularPerfil(r.p, filas, false), o), tamano)) > 2000);
    QImage camara = gui::ImagenDibujo(gui::PintorEsquemaCamara(CalcularEsquemaCamara(r.p, 43, false), e), tamano);
    QVERIFY(Oscuros(camara) > 800 * 500 / 2);  // mostly background
    QVERIFY(Oscuros(camara) < 800 * 500);      // and something white drawn on it
    QImage tramo = gui::ImagenDibujo(gui::PintorEsquemaTramo(CalcularEsquemaTramo(r.p, filas[0], false), e), tamano);
    QVERIFY(Oscuros(tramo) < 800 * 500 - 1000);
  }
};

QTEST_MAIN(PruebaSalidaDibujos)
#include "test_salida_dibujos.moc"
