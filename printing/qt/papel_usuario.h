// The paper a print starts on: the one the user chose last (remembered between runs),
// else the default printer's, else the one usual where the user lives: Letter ("Carta")
// in the countries that use it, A4 everywhere else.
#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

#include "model/sesion.h"
#include "printing/paginacion.h"

class QPrinter;

namespace cauzal::gui {

// Letter where the locale's country prints on it, A4 elsewhere.
QPageSize::PageSizeId PapelDelLugar(const QLocale& lugar);

// The paper remembered for the user (see RecordarPapel), else `impresora`'s default when
// one is given, else the locale's.
QPageSize PapelInicial(const Sesion& sesion, const QPrinter* impresora = nullptr);

// Keeps `tamano` as the user's paper for the next prints and runs. False when the settings
// file could not be written.
bool RecordarPapel(const Sesion& sesion, const QPageSize& tamano);

// A sheet of `tamano` in `orientacion` with the printable area a printer gives: a quarter
// of an inch left blank on each side.
Papel PapelDeHoja(const QPageSize& tamano, QPageLayout::Orientation orientacion);

// The printable area and its offsets of any page layout (a printer's), in twips.
Papel PapelDeDisposicion(const QPageLayout& hoja);

// The same sheet as a page layout for a PDF printer or writer.
QPageLayout DisposicionDeHoja(const QPageSize& tamano, QPageLayout::Orientation orientacion);

}  // namespace cauzal::gui
