#include "printing/qt/salida_archivo.h"

#include <QFile>
#include <QIODevice>
#include <QPrinter>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "model/archivos.h"
#include "model/sesion.h"

namespace cauzal::gui {

namespace {

// Writes straight to the temporary file, unbuffered, so a failure shows in the write that
// met it; after one, every write fails.
class DispositivoProvisional : public QIODevice {
 public:
  explicit DispositivoProvisional(ArchivoProvisional& archivo) : archivo_(archivo) {}
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* datos, qint64 cuantos) override {
    return archivo_.Escribir(datos, static_cast<std::size_t>(cuantos)) ? cuantos : -1;
  }

 private:
  ArchivoProvisional& archivo_;
};

// Qt's PDF writers keep no count of failed writes: what reached the file is all one can check.
const char* const kPdfIncompleto =
    "el archivo PDF quedó incompleto (no queda espacio en el disco o falló la escritura)";

bool LeerEn(int descriptor, std::string& destino, off_t desde, std::size_t cuantos) {
  destino.assign(cuantos, '\0');
  std::size_t leidos = 0;
  while (leidos < cuantos) {
    ssize_t n = pread(descriptor, destino.data() + leidos, cuantos - leidos,
                      desde + static_cast<off_t>(leidos));
    if (n <= 0) return false;
    leidos += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool GrabarArchivoQt(const std::string& ruta, const std::function<bool(QIODevice&)>& escribir,
                     std::string& error) {
  ArchivoProvisional archivo(ruta);
  if (!archivo.Abierto()) {
    error = archivo.Error();
    return false;
  }
  bool escrito;
  {
    DispositivoProvisional dispositivo(archivo);
    dispositivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    escrito = escribir(dispositivo);
  }
  // A failed write's own reason comes first; this one only when every write went through.
  if (!escrito) archivo.Fallar("no se pudo escribir el archivo");
  return archivo.Confirmar(error);
}

bool ImprimirEn(QPrinter& impresora, const std::function<bool(QPrinter&)>& imprimir,
                std::string& error) {
  const QString nombre = impresora.outputFileName();
  if (impresora.outputFormat() != QPrinter::PdfFormat || nombre.isEmpty()) {
    error.clear();  // the printer's name says it all
    return imprimir(impresora);
  }
  ArchivoProvisional archivo(QFile::encodeName(nombre).toStdString());
  if (!archivo.Abierto()) {
    error = archivo.Error();
    return false;
  }
  // A printer of its own for each file, set as the user left theirs: after one failed write
  // Qt's PDF engine drops every later byte it is given, so the program's printer would go
  // on writing empty files. The engine opens the temporary by its name and truncates it; it
  // keeps its permissions and its place beside the destination.
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(QFile::decodeName(archivo.Ruta().c_str()));
  pdf.setPdfVersion(impresora.pdfVersion());
  pdf.setResolution(impresora.resolution());
  pdf.setFullPage(impresora.fullPage());
  pdf.setPageLayout(impresora.pageLayout());
  pdf.setColorMode(impresora.colorMode());
  pdf.setDocName(impresora.docName());
  pdf.setCreator(impresora.creator());
  if (!imprimir(pdf) || pdf.printerState() == QPrinter::Error)
    archivo.Fallar("no se pudo escribir el archivo PDF");
  else if (!PdfCompleto(archivo.Descriptor()))
    archivo.Fallar(kPdfIncompleto);
  return archivo.Confirmar(error);
}

bool PdfCompleto(int descriptor) {
  struct stat datos {};
  if (fstat(descriptor, &datos) != 0) return false;
  const off_t tamano = datos.st_size;
  // The trailer: "startxref", the table's offset, "%%EOF", and at most an end of line.
  const std::size_t cola = static_cast<std::size_t>(std::min<off_t>(tamano, 1024));
  std::string fin;
  if (cola == 0 || !LeerEn(descriptor, fin, tamano - static_cast<off_t>(cola), cola)) return false;
  while (!fin.empty() && (fin.back() == '\n' || fin.back() == '\r')) fin.pop_back();
  const std::string eof = "%%EOF";
  if (fin.size() < eof.size() || fin.compare(fin.size() - eof.size(), eof.size(), eof) != 0)
    return false;
  const std::size_t marca = fin.rfind("startxref");
  if (marca == std::string::npos) return false;
  std::size_t i = marca + std::strlen("startxref");
  auto blancos = [](const std::string& t, std::size_t& k) {
    while (k < t.size() && (t[k] == '\n' || t[k] == '\r' || t[k] == ' ')) ++k;
  };
  auto numero = [](const std::string& t, std::size_t& k, off_t& n) {
    const std::size_t inicio = k;
    n = 0;
    for (; k < t.size() && t[k] >= '0' && t[k] <= '9' && k - inicio < 15; ++k) n = n * 10 + (t[k] - '0');
    return k > inicio;
  };
  blancos(fin, i);
  off_t tabla = 0;
  if (!numero(fin, i, tabla) || tabla >= tamano) return false;
  // The table as the painters write it: "xref", one section "0 N", N entries of 20 bytes,
  // then "trailer". Bytes missing before it move "xref"; missing inside it, "trailer".
  std::string cabecera;
  if (!LeerEn(descriptor, cabecera, tabla, static_cast<std::size_t>(std::min<off_t>(tamano - tabla, 64))) ||
      cabecera.compare(0, 4, "xref") != 0)
    return false;
  std::size_t k = 4;
  off_t primera = 0, entradas = 0;
  blancos(cabecera, k);
  if (!numero(cabecera, k, primera) || cabecera[k] != ' ') return false;
  ++k;
  if (!numero(cabecera, k, entradas)) return false;
  blancos(cabecera, k);
  const off_t trailer = tabla + static_cast<off_t>(k) + 20 * entradas;
  std::string palabra;
  return trailer + 7 <= tamano && LeerEn(descriptor, palabra, trailer, 7) && palabra == "trailer";
}

void PrepararSalida(QPrinter& impresora, const Sesion& s, const std::string& documento) {
  const std::string ruta = RutaDeSalida(s, documento, "pdf");
  impresora.setDocName(QString::fromStdString(SinExtension(NombreDe(ruta))));
  if (impresora.outputFormat() == QPrinter::PdfFormat)
    impresora.setOutputFileName(QFile::decodeName(ruta.c_str()));
}

void SalidaTerminada(const QPrinter& impresora, Sesion& s) {
  if (impresora.outputFormat() != QPrinter::PdfFormat || impresora.outputFileName().isEmpty())
    return;
  const std::string ruta = QFile::encodeName(impresora.outputFileName()).toStdString();
  RecordarSalida(s, ruta);
  s.ui->ArchivoEscrito(ruta);
}

}  // namespace cauzal::gui
