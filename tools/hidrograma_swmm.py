#!/usr/bin/env python3
"""The hydrograph at an outfall read from the binary results of an EPA SWMM 5 run.

    tools/hidrograma_swmm.py RESULTADOS.out [--nodo NOMBRE] [--svg FIGURA.svg] [--titulo TEXTO]

Reads the results file that SWMM 5 writes (its public binary format: 4-byte records, little
endian) and prints, as tab-separated lines, the minutes from the start and the total inflow
of the node (L/s in a model in LPS), then its peak. By default the node is the outfall with
the largest peak. With --svg it also draws the hydrograph as an SVG picture, with no library
beyond Python's own.

The file holds node and link series only when the model's [REPORT] section asks for them;
the files Cauzal writes ask for every object.
"""

import argparse
import struct
import sys

MAGICO = 516114522
UNIDADES = ["CFS", "GPM", "MGD", "CMS", "LPS", "MLD"]
DESCARGA = 1          # node type code of an outfall
ENTRADA_TOTAL = 4     # node variable: total inflow
DIAS_A_MINUTOS = 1440.0


class Resultados:
    """The opening records, the object names and the series of one results file."""

    def __init__(self, datos):
        self.datos = datos
        cola = struct.unpack_from("<6i", datos, len(datos) - 24)
        self.pos_nombres, self.pos_propiedades, self.pos_resultados, self.periodos, self.error, magico = cola
        cabecera = struct.unpack_from("<7i", datos, 0)
        if cabecera[0] != MAGICO or magico != MAGICO:
            raise ValueError("no es un archivo de resultados de SWMM 5")
        if self.error != 0:
            raise ValueError("la corrida de SWMM terminó con el error %d" % self.error)
        (_, self.version, codigo, self.n_cuencas, self.n_nodos, self.n_enlaces,
         self.n_contaminantes) = cabecera
        self.unidades = UNIDADES[codigo] if 0 <= codigo < len(UNIDADES) else str(codigo)
        pos = self.pos_nombres
        self.cuencas, pos = self._nombres(pos, self.n_cuencas)
        self.nodos, pos = self._nombres(pos, self.n_nodos)
        self.enlaces, pos = self._nombres(pos, self.n_enlaces)
        self._leer_propiedades()

    def _nombres(self, pos, n):
        nombres = []
        for _ in range(n):
            (largo,) = struct.unpack_from("<i", self.datos, pos)
            nombres.append(self.datos[pos + 4:pos + 4 + largo].decode("cp1252"))
            pos += 4 + largo
        return nombres, pos

    def _leer_propiedades(self):
        pos = self.pos_propiedades
        (n,) = struct.unpack_from("<i", self.datos, pos)  # subcatchments: area
        pos += 4 * (1 + n + n * self.n_cuencas)
        (n,) = struct.unpack_from("<i", self.datos, pos)  # nodes: type, invert, depth
        pos += 4 * (1 + n)
        self.tipos = []
        for i in range(self.n_nodos):
            (tipo,) = struct.unpack_from("<i", self.datos, pos + 4 * n * i)
            self.tipos.append(tipo)
        pos += 4 * n * self.n_nodos
        (n,) = struct.unpack_from("<i", self.datos, pos)  # links
        pos += 4 * (1 + n + n * self.n_enlaces)
        self.variables = []
        for _ in range(4):  # subcatchment, node, link and system variables
            (n,) = struct.unpack_from("<i", self.datos, pos)
            self.variables.append(n)
            pos += 4 * (1 + n)
        self.inicio, self.paso = struct.unpack_from("<di", self.datos, pos)
        c, nv, e, s = self.variables
        self.bytes_periodo = 8 + 4 * (self.n_cuencas * c + self.n_nodos * nv + self.n_enlaces * e + s)

    def serie_nodo(self, indice, variable=ENTRADA_TOTAL):
        """(minutes from the start, value) of every reporting period."""
        c, nv, _, _ = self.variables
        serie = []
        for p in range(self.periodos):
            pos = self.pos_resultados + p * self.bytes_periodo
            (fecha,) = struct.unpack_from("<d", self.datos, pos)
            pos += 8 + 4 * (self.n_cuencas * c + indice * nv + variable)
            (valor,) = struct.unpack_from("<f", self.datos, pos)
            serie.append(((fecha - self.inicio) * DIAS_A_MINUTOS, valor))
        return serie


def svg(serie, titulo, unidades):
    ancho, alto, izq, der, arriba, abajo = 720, 400, 70, 20, 40, 50
    tmax = max(t for t, _ in serie) or 1
    qmax = max(q for _, q in serie) or 1
    escala_q = 10 ** len(str(int(qmax))) / 10
    qtope = escala_q * (int(qmax / escala_q) + 1)
    x = lambda t: izq + (ancho - izq - der) * t / tmax
    y = lambda q: alto - abajo - (alto - arriba - abajo) * q / qtope
    partes = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="12">' % (ancho, alto),
              '<rect width="100%" height="100%" fill="white"/>',
              '<text x="%d" y="22" font-size="14">%s</text>' % (izq, titulo)]
    for i in range(6):
        q = qtope * i / 5
        partes.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (izq, y(q), ancho - der, y(q)))
        partes.append('<text x="%d" y="%.1f" text-anchor="end">%g</text>' % (izq - 6, y(q) + 4, round(q, 3)))
    paso_t = max(10, int(tmax / 8 / 10 + 1) * 10)
    for t in range(0, int(tmax) + 1, paso_t):
        partes.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x(t), arriba, x(t), alto - abajo))
        partes.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(t), alto - abajo + 16, t))
    partes.append('<text x="%d" y="%d" text-anchor="middle">minutos desde el inicio de la lluvia</text>' % ((ancho + izq) / 2, alto - 12))
    partes.append('<text x="16" y="%d" transform="rotate(-90 16 %d)" text-anchor="middle">caudal (%s)</text>'
                  % ((alto - abajo + arriba) / 2, (alto - abajo + arriba) / 2, "L/s" if unidades == "LPS" else unidades))
    puntos = " ".join("%.1f,%.1f" % (x(t), y(q)) for t, q in serie)
    partes.append('<polyline fill="none" stroke="#1f5fa8" stroke-width="2" points="%s"/>' % puntos)
    partes.append("</svg>")
    return "\n".join(partes) + "\n"


def main():
    a = argparse.ArgumentParser(description="Hidrograma en una descarga, de los resultados binarios de SWMM 5")
    a.add_argument("resultados")
    a.add_argument("--nodo")
    a.add_argument("--svg")
    a.add_argument("--titulo", default="")
    o = a.parse_args()
    try:
        with open(o.resultados, "rb") as f:
            r = Resultados(f.read())
    except (OSError, ValueError, struct.error) as e:
        sys.exit("%s: %s" % (o.resultados, e if not isinstance(e, struct.error) else "archivo incompleto"))
    if r.variables[1] == 0 or r.n_nodos == 0:
        sys.exit("el archivo no tiene series de nodos: el modelo necesita [REPORT] NODES ALL")
    if o.nodo:
        mayus = [n.upper() for n in r.nodos]
        if o.nodo.upper() not in mayus:
            sys.exit("el nodo %s no está en los resultados" % o.nodo)
        indice = mayus.index(o.nodo.upper())
    else:
        descargas = [i for i, t in enumerate(r.tipos) if t == DESCARGA] or range(r.n_nodos)
        indice = max(descargas, key=lambda i: max(q for _, q in r.serie_nodo(i)))
    serie = r.serie_nodo(indice)
    for t, q in serie:
        print("%g\t%.3f" % (t, q))
    pico = max(serie, key=lambda p: p[1])
    print("# %s: pico %.3f %s a los %g min" % (r.nodos[indice], pico[1], r.unidades, pico[0]))
    if o.svg:
        with open(o.svg, "w", encoding="utf-8") as f:
            f.write(svg(serie, o.titulo or "Hidrograma en " + r.nodos[indice], r.unidades))


if __name__ == "__main__":
    main()
