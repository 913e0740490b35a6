// PDF files and pictures written by Qt's painters: a write that fails part-way (the disk
// full) keeps the previous file byte for byte and leaves no temporary; a PDF with bytes
// missing anywhere is told from a whole one.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "comun/interaccion_guion.h"
#include "comun/limite_archivos.h"
#include "printing/qt/confirmar_impresion.h"
#include "printing/qt/salida_archivo.h"

using namespace cauzal;
using namespace cauzal::gui;

namespace {

// Pages of noise: the PDF cannot compress them below some hundred kilobytes.
bool PintarRuido(QPagedPaintDevice& destino, int paginas = 3) {
  QImage ruido(300, 300, QImage::Format_RGB32);
  QRandomGenerator azar(7);
  for (int y = 0; y < ruido.height(); ++y)
    for (int x = 0; x < ruido.width(); ++x) ruido.setPixel(x, y, azar.generate());
  QPainter p;
  if (!p.begin(&destino)) return false;
  for (int i = 0; i < paginas; ++i) {
    if (i > 0) destino.newPage();
    p.drawImage(QRectF(0, 0, 1000, 1000), ruido);
    p.drawText(QPointF(100, 1200), QString("Página %1").arg(i + 1));
  }
  return p.end();
}

QByteArray PdfEnMemoria() {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&b);
  PintarRuido(pdf);
  return bytes;
}

bool Completo(const QByteArray& bytes, const std::string& ruta) {
  prueba::Escribir(ruta, bytes.toStdString());
  const int fd = open(ruta.c_str(), O_RDONLY);
  const bool r = PdfCompleto(fd);
  close(fd);
  return r;
}

// Names of the files in a folder holding a temporary of ArchivoProvisional.
QStringList Temporales(const std::string& carpeta) {
  QStringList r;
  for (const auto& e : std::filesystem::directory_iterator(carpeta))
    if (e.path().filename().string().find(".tmp-") != std::string::npos)
      r << QString::fromStdString(e.path().filename().string());
  return r;
}

}  // namespace

class PruebaSalidaArchivo : public QObject {
  Q_OBJECT

 private slots:
  void PdfIncompletoSeReconoce() {
    prueba::CarpetaTemporal dir;
    const QByteArray pdf = PdfEnMemoria();
    const std::string ruta = dir / "x.pdf";
    QVERIFY(Completo(pdf, ruta));
    const qsizetype tabla = pdf.lastIndexOf("\nxref") + 1;
    QVERIFY(tabla > 0);
    struct {
      const char* caso;
      QByteArray bytes;
    } casos[] = {
        {"vacío", {}},
        {"sin el último byte del trailer", pdf.left(pdf.size() - 2)},
        {"cortado a la mitad", pdf.left(pdf.size() / 2)},
        {"cortado en la tabla", pdf.left(tabla + 40)},
        {"sin un trozo del medio", pdf.left(pdf.size() / 2) + pdf.mid(pdf.size() / 2 + 4096)},
        {"sin una entrada de la tabla", pdf.left(tabla + 30) + pdf.mid(tabla + 50)},
    };
    for (const auto& c : casos) QVERIFY2(!Completo(c.bytes, ruta), c.caso);
  }

  void GrabarArchivoQtConservaElAnterior() {
    prueba::CarpetaTemporal dir;
    const std::string ruta = dir / "dibujo.pdf";
    std::string error;
    auto pdf = [](QIODevice& d) {
      QPdfWriter w(&d);
      return PintarRuido(w);
    };
    QVERIFY2(GrabarArchivoQt(ruta, pdf, error), error.c_str());
    const std::string antes = prueba::Leer(ruta);
    QVERIFY(antes.size() > 100000);

    // The disk fills after 64 KiB: the writer goes on to its end, the file is refused.
    {
      prueba::LimiteArchivos lleno(65536);
      QVERIFY(!GrabarArchivoQt(ruta, pdf, error));
    }
    QVERIFY2(error.find("demasiado grande") != std::string::npos, error.c_str());
    QCOMPARE(prueba::Leer(ruta), antes);
    // A writer that gives up without a failed write.
    error.clear();
    auto abandona = [](QIODevice& d) {
      d.write("%PDF-1.4\n");
      return false;
    };
    QVERIFY(!GrabarArchivoQt(ruta, abandona, error));
    QVERIFY(!error.empty());
    QCOMPARE(prueba::Leer(ruta), antes);
    QCOMPARE(Temporales(dir.Ruta()), QStringList());
  }

  void ImpresoraPdfSinEspacioConservaElArchivo() {
    prueba::CarpetaTemporal dir;
    const QString ruta = QString::fromStdString(dir / "plano.pdf");
    prueba::Escribir(ruta.toStdString(), "el PDF anterior");
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    impresora.setColorMode(QPrinter::GrayScale);
    const QPageLayout hoja = impresora.pageLayout();
    std::string error;
    bool ok;
    {
      prueba::LimiteArchivos lleno(65536);
      ok = ImprimirEn(impresora, [](QPrinter& p) { return PintarRuido(p); }, error);
    }
    QVERIFY(!ok);
    QCOMPARE(prueba::Leer(ruta.toStdString()), std::string("el PDF anterior"));
    QCOMPARE(Temporales(dir.Ruta()), QStringList());
    // The printer is as the user left it, and the message names the file and the reason.
    QCOMPARE(impresora.outputFileName(), ruta);
    QCOMPARE(impresora.outputFormat(), QPrinter::PdfFormat);
    QVERIFY(impresora.pageLayout().isEquivalentTo(hoja));
    const Mensaje m = ErrorImpresion(impresora, error);
    QCOMPARE(QString::fromStdString(m.texto),
             "No se pudo imprimir en " + ruta + "\n" + QString::fromStdString(error));
    QVERIFY(!error.empty());

    // With room it prints over the previous file, with the paper and colours it was set to.
    QVERIFY2(ImprimirEn(impresora, [](QPrinter& p) { return PintarRuido(p, 1); }, error),
             error.c_str());
    const std::string pdf = prueba::Leer(ruta.toStdString());
    QCOMPARE(pdf.substr(0, 5), std::string("%PDF-"));
    QVERIFY(Completo(QByteArray::fromStdString(pdf), dir / "copia.pdf"));
    QVERIFY(QString::fromStdString(pdf).contains(QRegularExpression(R"(/MediaBox \[0 0 119\d)")));
    QVERIFY(pdf.find("/BitsPerComponent 8\n/ColorSpace /DeviceGray") != std::string::npos);
    QCOMPARE(impresora.outputFileName(), ruta);
  }
};

QTEST_MAIN(PruebaSalidaArchivo)
#include "test_salida_archivo.moc"
