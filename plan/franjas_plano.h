// The network drawn into the plan's picture in horizontal bands at once, one thread each:
// every pixel lies in one band, where the elements are drawn in their usual order, so the
// picture is the one a single pass draws, in a fraction of the time on a large network.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <memory>

#include "drawing/dibujo_plano.h"
#include "plan/glifos_plano.h"

namespace cauzal::gui {

// How many bands suit a network of `tramos` segments on this machine: one per core (at
// most four) for a large network, one otherwise.
int FranjasPara(int tramos);

// Draws the network clipped to `area` (logical pixels) with `fuente`, its labels stamped
// from `glifos` (made for that font; none: drawn by Qt). A picture with a device pixel
// ratio other than 1 is drawn in one band.
void DibujarRedEnFranjas(QImage& imagen, const Proyecto& p, const OpcionesDibujo& o, const Transformacion& escala,
                         const QRectF& area, const QFont& fuente, std::shared_ptr<const TablaGlifos> glifos,
                         int franjas);

}  // namespace cauzal::gui
