#!/usr/bin/env python3
"""Writes the sanitary project files of the older layouts that the reader tests open.

    python3 tests/datos/generar_sanitarios_anteriores.py     rewrite red_0.ALS ... red_35.ALS

Every file holds 2 segments and 3 chambers.  Each stored value says where it must
land, so a value read into the wrong column shows at once:

    segment s, column c  ->  s*100 + c     (column 10, the diameter: 10 in and 8 in)
    a value that no column takes  ->  s*100 + 99
    chamber j, column c  ->  j*1000 + c    (column 1, the number: 17, 27, 37.5)

The general data and the plan extents have values of their own, none equal to a
default of a new project.  Bytes are Windows-1252 with CR LF, as the old programs
wrote them; numbers are written as those programs did (".85", no leading zero).

Also written: red_1_cortado.ALS, cut inside its second segment, and red_3.ALS, whose
version line ("Deruz Ivozoz 3") no sanitary version ever had.
"""

import os

AQUI = os.path.dirname(os.path.abspath(__file__))

TRAMOS = 2
CAMARAS = 3
DIAMETROS = {1: "10", 2: "8"}
NUMEROS = {1: "17", 2: "27", 3: "37.5"}
ETIQUETAS = ["C-1", "Cámara 2", "Ñ3"]
DESCARTADO = 99


def tramo(s, c):
    return DIAMETROS[s] if c == 10 else str(s * 100 + c)


def camara(j, c):
    return NUMEROS[j] if c == 1 else str(j * 1000 + c)


def tramos(columnas):
    """For each segment, one value per entry of `columnas`, the column it must reach."""
    return [tramo(s, c) for s in range(1, TRAMOS + 1) for c in columnas]


def camaras(columnas, etiquetas=False):
    lineas = []
    for j in range(1, CAMARAS + 1):
        lineas += [camara(j, c) for c in columnas]
        if etiquetas:
            lineas.append(ETIQUETAS[j - 1])
    return lineas


# "Deruz Ivozoz 33" to "35": counts, consumption, density, return coefficient, the three
# contributions and the formula name; wrong connections, infiltration, minimum depth,
# tractive force, minimum velocity, q/Q, chamber width, invert drop, Manning n; extents
# and the two flags; DiametrosMinimos.
def generales_33(formula):
    return [
        '2,3,180.5,210,.85,.8,.45,.35,"%s"' % formula,
        ".2,.125,1.3,.15,.6,.8,1.5,.03,.014",
        "-10.5,950,-20,700,#TRUE#,#FALSE#",
        "#TRUE#",
    ]


# The 47 values of "33" to "34b" skip column 11 (Manning n); "35" stores all 48.
SIN_MANNING = [c for c in range(1, 49) if c != 11]
TUBERIAS = ["3", "6", "6.25", "8", "7.75", "10", "9.5"]

# The three oldest: counts, consumption, wrong connections, infiltration, Manning n,
# minimum depth, tractive force, minimum velocity; then density, chamber width, drop.
GENERALES_ANTIGUOS = ["2,3,180.5,.2,.125,.014,1.3,.15,.6", "210,1.5,.03"]
# Old value k goes to column ANTIGUAS[k - 1]; value 13 has no column any more.
ANTIGUAS = [1, 2, 3, 4, 9, 10, 12, 13, 14, 15, 16, 17, DESCARTADO, 18, 19, 24,
            25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40]

ARCHIVOS = {
    "red_35.ALS": ["Deruz Ivozoz 35", "Colector Sur — Población Ñuñoa", "Etapa 2"]
    + generales_33("HARMON") + ["FONDO.BMP", "1,2,3,4"] + TUBERIAS[:1]
    + tramos(range(1, 49)) + camaras(range(1, 8), etiquetas=True) + TUBERIAS[1:]
    + ["1", "12"],
    # Corners stored; only the first trailing value.
    "red_34b.ALS": ["Deruz Ivozoz 34b", "Villa Ñuñoa", "Colector Norte"]
    + generales_33("BABBIT") + ["Plano Base.bmp", "1,2,3,4"] + TUBERIAS[:1]
    + tramos(SIN_MANNING) + camaras(range(1, 8)) + TUBERIAS[1:] + ["1"],
    # An image without corners: they come from the extents. No trailing values.
    "red_34.ALS": ["Deruz Ivozoz 34", "Parque Industrial", "Etapa 3"]
    + generales_33("TCHOBAN") + ["Plano Base.bmp"] + TUBERIAS[:1]
    + tramos(SIN_MANNING) + camaras(range(1, 8)) + TUBERIAS[1:],
    # No image, no pipe table.
    "red_33.ALS": ["Deruz Ivozoz 33", "Loteo Las Acacias", "Aguas servidas"]
    + generales_33("ANGELES") + [""] + tramos(SIN_MANNING) + camaras(range(1, 8)),
    "red_2.ALS": ["Deruz Ivozoz 2", "Camino Viejo Ñandú", "Red secundaria"]
    + GENERALES_ANTIGUOS + ["-10.5,950,-20,700"] + tramos(ANTIGUAS)
    + camaras(range(1, 7)),
    "red_1.ALS": ["Deruz Ivozoz 1"] + GENERALES_ANTIGUOS + tramos(ANTIGUAS[:31])
    + camaras([2, 4, 3, 1]),
    "red_0.ALS": ["Deruz Ivozoz"] + GENERALES_ANTIGUOS + tramos(ANTIGUAS[:31])
    + camaras([2, 3, 4]),
}


def escribir(nombre, lineas):
    with open(os.path.join(AQUI, nombre), "wb") as f:
        f.write("".join(linea + "\r\n" for linea in lineas).encode("cp1252"))


def main():
    for nombre, lineas in ARCHIVOS.items():
        escribir(nombre, lineas)
    # Cut inside the second segment: the version line, 2 general lines, 31 + 10 values.
    escribir("red_1_cortado.ALS", ARCHIVOS["red_1.ALS"][: 3 + 31 + 10])
    escribir("red_3.ALS", ["Deruz Ivozoz 3"] + ARCHIVOS["red_2.ALS"][1:])


if __name__ == "__main__":
    main()
