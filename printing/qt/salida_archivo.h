// PDF files and pictures that Qt's painters write, put in place only once complete: each is
// written to a temporary file beside its destination and renamed over it after every byte is
// known written and on the disk, so a full disk or a failing device leaves the previous file
// as it was and says why.
#pragma once

#include <functional>
#include <string>

class QIODevice;
class QPrinter;

namespace cauzal {
struct Sesion;
}

namespace cauzal::gui {

// Readies the printer of a print of `documento` ("Plano", "Tabla de Resultados [Batea]"):
// its document name "<project> - <documento>", and when it writes a PDF file, the file
// RutaDeSalida proposes, so that the print dialog never offers the file of another document.
void PrepararSalida(QPrinter& impresora, const Sesion& s, const std::string& documento);

// After a print that succeeded: a PDF file's folder is remembered for the next one and the
// user is told where the file went (Interaccion::ArchivoEscrito).
void SalidaTerminada(const QPrinter& impresora, Sesion& s);

// Writes `ruta` through `escribir`, which is handed an open device on the temporary file.
// The device refuses every write after the first one that failed (so the writer gives up
// or goes on, but never completes the file). False with `error` when `escribir` returns
// false, a write failed or the file could not be put in place.
bool GrabarArchivoQt(const std::string& ruta, const std::function<bool(QIODevice&)>& escribir,
                     std::string& error);

// Prints through `imprimir` (false when the device could not be opened or the painter could
// not finish). When `impresora` writes a PDF file, `imprimir` is handed instead a printer of
// the same settings writing a temporary file beside it, which replaces the previous file
// only when `imprimir` succeeded and the PDF is whole; `error` then says why it did not. A
// real printer is printed on directly (`error` left empty: its name is the message).
bool ImprimirEn(QPrinter& impresora, const std::function<bool(QPrinter&)>& imprimir,
                std::string& error);

// True when the PDF in the open file `descriptor` ends with its trailer and the trailer's
// cross-reference table lies where it says: a PDF with bytes missing anywhere before its
// end fails this, as every offset after the gap moves.
bool PdfCompleto(int descriptor);

}  // namespace cauzal::gui
