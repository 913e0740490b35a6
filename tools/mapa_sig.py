#!/usr/bin/env python3
"""The network of a GIS export drawn as an SVG plan, read back through GDAL's own tools.

    tools/mapa_sig.py RED.gpkg FIGURA.svg [--titulo TEXTO]

Reads the layers "camaras" and "tramos" of a GeoPackage written by --exportar-sig (or the
menu "Exportar a SIG...") with ogr2ogr, and the layers' coordinate system with ogrinfo, so
that what it draws is what a GIS reads. Pipes are drawn with a width by their diameter and a
colour by their q/Q, an arrow in the direction of flow, the failure mark in black; chambers
with their label, the outfalls filled; a legend, a scale bar and the north. No library beyond Python's own.
"""

import argparse
import json
import math
import re
import subprocess
import sys
from xml.sax.saxutils import escape

ANCHO, ALTO, MARGEN, LEYENDA = 1100, 820, 40, 250
CLASES = [(0.50, "#2b83ba", "q/Q < 0,50"), (0.70, "#1a9641", "0,50 – 0,70"),
          (0.85, "#fdae61", "0,70 – 0,85"), (99, "#d7191c", "q/Q > 0,85")]


def capa(ruta, nombre):
    salida = subprocess.run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", ruta, nombre],
                            capture_output=True, text=True, check=True).stdout
    return json.loads(salida)["features"]


def sistema(ruta):
    texto = subprocess.run(["ogrinfo", "-so", ruta, "camaras"], capture_output=True, text=True).stdout
    nombre = re.search(r'PROJCRS\["([^"]+)"', texto) or re.search(r'GEOGCRS\["([^"]+)"', texto)
    codigo = re.findall(r'ID\["EPSG",(\d+)\]', texto)
    return "%s, EPSG %s" % (nombre.group(1) if nombre else "sin nombre", codigo[-1] if codigo else "?")


def color(qq):
    for limite, c, _ in CLASES:
        if qq < limite:
            return c
    return CLASES[-1][1]


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("red")
    a.add_argument("svg")
    a.add_argument("--titulo", default="Red exportada a GeoPackage")
    o = a.parse_args()
    camaras, tramos = capa(o.red, "camaras"), capa(o.red, "tramos")
    xs = [c["geometry"]["coordinates"][0] for c in camaras]
    ys = [c["geometry"]["coordinates"][1] for c in camaras]
    ancho_util, alto_util = ANCHO - LEYENDA - 2 * MARGEN, ALTO - 2 * MARGEN - 50
    escala = min(ancho_util / (max(xs) - min(xs) or 1), alto_util / (max(ys) - min(ys) or 1))
    x0 = MARGEN + (ancho_util - (max(xs) - min(xs)) * escala) / 2
    y0 = MARGEN + 50 + (alto_util - (max(ys) - min(ys)) * escala) / 2

    def px(x, y):
        return x0 + (x - min(xs)) * escala, y0 + (max(ys) - y) * escala

    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="DejaVu Sans, sans-serif">'
         % (ANCHO, ALTO), '<rect width="100%" height="100%" fill="white"/>',
         '<text x="%d" y="%d" font-size="20" font-weight="bold">%s</text>' % (MARGEN, MARGEN + 4, escape(o.titulo)),
         '<text x="%d" y="%d" font-size="13" fill="#444">%s · %d cámaras, %d tramos · leído con ogr2ogr</text>'
         % (MARGEN, MARGEN + 26, escape(sistema(o.red)), len(camaras), len(tramos))]
    diametros = sorted({t["properties"]["diam_mm"] for t in tramos})
    grosor = {d: 2 + 6 * i / max(1, len(diametros) - 1) for i, d in enumerate(diametros)}
    for t in tramos:
        p = t["properties"]
        (xa, ya), (xb, yb) = [px(*c) for c in t["geometry"]["coordinates"][:1] + t["geometry"]["coordinates"][-1:]]
        trazo = "#000" if p["falla"] else color(p["q_Q"])
        s.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                 % (xa, ya, xb, yb, trazo, grosor[p["diam_mm"]]))
        # The flow's arrow at the middle, pointing downstream.
        ang = math.atan2(yb - ya, xb - xa)
        mx, my = (xa + xb) / 2, (ya + yb) / 2
        punta = [(mx + 7 * math.cos(ang), my + 7 * math.sin(ang)),
                 (mx - 5 * math.cos(ang) + 5 * math.sin(ang), my - 5 * math.sin(ang) - 5 * math.cos(ang)),
                 (mx - 5 * math.cos(ang) - 5 * math.sin(ang), my - 5 * math.sin(ang) + 5 * math.cos(ang))]
        s.append('<polygon points="%s" fill="#222"/>' % " ".join("%.1f,%.1f" % q for q in punta))
    salen = {t["properties"]["de"] for t in tramos}
    for c in camaras:
        x, y = px(*c["geometry"]["coordinates"])
        relleno = "white" if c["properties"]["etiqueta"] in salen else "#222"
        s.append('<circle cx="%.1f" cy="%.1f" r="5" fill="%s" stroke="#222" stroke-width="1.5"/>' % (x, y, relleno))
        s.append('<text x="%.1f" y="%.1f" font-size="11" fill="#222">%s</text>' % (x + 7, y - 6, escape(c["properties"]["etiqueta"])))

    # Legend, scale bar and north.
    lx, ly = ANCHO - LEYENDA + 10, MARGEN + 80
    s.append('<text x="%d" y="%d" font-size="14" font-weight="bold">Relación q/Q</text>' % (lx, ly))
    for i, (_, c, texto) in enumerate(CLASES + [(0, "#000", "tramo con falla")]):
        y = ly + 22 + 22 * i
        s.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="5"/>' % (lx, y - 4, lx + 36, y - 4, c))
        s.append('<text x="%d" y="%d" font-size="13">%s</text>' % (lx + 46, y, escape(texto)))
    ly += 22 * (len(CLASES) + 2) + 20
    s.append('<text x="%d" y="%d" font-size="14" font-weight="bold">Diámetro nominal</text>' % (lx, ly))
    # At most six sizes, the smallest and the largest among them; inches as the project has them.
    nominal = {t["properties"]["diam_mm"]: t["properties"]["diametro"] for t in tramos}
    muestra = diametros if len(diametros) <= 6 else \
        [diametros[round(i * (len(diametros) - 1) / 5)] for i in range(6)]
    for i, d in enumerate(muestra):
        y = ly + 22 + 20 * i
        texto = "%g mm" % round(d) if abs(nominal[d] - d) < 0.01 else '%g" (%g mm)' % (nominal[d], round(d))
        s.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#666" stroke-width="%.1f"/>' % (lx, y - 4, lx + 36, y - 4, grosor[d]))
        s.append('<text x="%d" y="%d" font-size="13">%s</text>' % (lx + 46, y, escape(texto)))
    y = ly + 22 + 20 * len(muestra) + 14
    s.append('<circle cx="%d" cy="%d" r="5" fill="#222"/>' % (lx + 18, y - 4))
    s.append('<text x="%d" y="%d" font-size="13">cámara de descarga</text>' % (lx + 46, y))
    largo = 10 ** math.floor(math.log10(150 / escala))
    largo *= 5 if largo * 5 * escala <= 160 else 2 if largo * 2 * escala <= 160 else 1
    bx, by = lx, ALTO - MARGEN - 10
    s.append('<rect x="%d" y="%d" width="%.1f" height="6" fill="#222"/>' % (bx, by - 6, largo * escala))
    s.append('<text x="%d" y="%d" font-size="12">0</text>' % (bx - 3, by - 12))
    s.append('<text x="%.1f" y="%d" font-size="12">%g m</text>' % (bx + largo * escala - 10, by - 12, largo))
    nx, ny = ANCHO - 50, ALTO - MARGEN - 70
    s.append('<polygon points="%d,%d %d,%d %d,%d" fill="#222"/>' % (nx, ny - 24, nx - 9, ny + 6, nx + 9, ny + 6))
    s.append('<text x="%d" y="%d" font-size="15" text-anchor="middle" font-weight="bold">N</text>' % (nx, ny + 24))
    s.append("</svg>")
    with open(o.svg, "w", encoding="utf-8") as f:
        f.write("\n".join(s) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
