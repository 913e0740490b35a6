#!/usr/bin/env python3
"""Writes the storm project files of the older layouts that the reader tests open.

    python3 tests/datos/generar_anteriores.py     rewrite red_0.ALP ... red_34b.ALP here

Every file holds 2 segments and 3 chambers.  Each stored value says where it must
land, so a value read into the wrong column shows at once:

    segment s, column c  ->  s*100 + c     (column 7, the diameter: 10 in and 8 in)
    chamber j, column c  ->  j*1000 + c    (column 1, the number: 17, 27, 37.5)
    rain value k         ->  500.5 + k

The general data and the plan extents have values of their own, none equal to a
default of a new project.  Bytes are Windows-1252 with CR LF, as the old programs
wrote them; numbers are written as those programs did (".71", no leading zero).
"""

import os

AQUI = os.path.dirname(os.path.abspath(__file__))

TRAMOS = 2
CAMARAS = 3
DIAMETROS = {1: "10", 2: "8"}
NUMEROS = {1: "17", 2: "27", 3: "37.5"}


def tramo(s, c):
    return DIAMETROS[s] if c == 7 else str(s * 100 + c)


def camara(j, c):
    return NUMEROS[j] if c == 1 else str(j * 1000 + c)


def lluvia(k):
    # display-number lines: a blank on each side of a value that is not negative
    return " %d.5 " % (500 + k)


def tramos(valores, desplazada):
    """Segment values of the file: value k fills column k, or k + 1 from `desplazada`."""
    lineas = []
    for s in range(1, TRAMOS + 1):
        for k in range(1, valores + 1):
            lineas.append(tramo(s, k if k < desplazada else k + 1))
    return lineas


def camaras(columnas):
    return [camara(j, c) for j in range(1, CAMARAS + 1) for c in columnas]


def curva(n):
    return [lluvia(k) for k in range(1, n + 1)]


# Counts, C, Manning n, minimum depth, tractive force, minimum velocity; then chamber
# width and invert drop.
GENERALES_ANTIGUOS = ["2,3,.71,.014,1.35,.15,.65", "1.25,.07"]

# The first lines of the current layout: counts, C, minimum depth, tractive force,
# velocities; q/Q, formula, m, a, chamber width, invert drop, Manning n; extents and the
# two flags; DiametrosMinimos.
GENERALES_33 = [
    "2,3,.71,1.35,.15,.65,3.5",
    '.82,"KERBY",.4,2.6,1.25,.07,.014',
    "-10.5,950,-20.25,720,#TRUE#,#FALSE#",
    "#TRUE#",
]

ARCHIVOS = {
    "red_0.ALP": ["Vadid Everizo"] + GENERALES_ANTIGUOS + tramos(36, 12)
    + camaras([2, 3, 4]) + curva(3),
    "red_1.ALP": ["Vadid Everizo 1"] + GENERALES_ANTIGUOS + tramos(36, 12)
    + camaras([2, 4, 3, 1]) + curva(120),
    "red_2.ALP": ["Vadid Everizo 2", "Población Sur — etapa 1", "Colector de la Avenida"]
    + GENERALES_ANTIGUOS + ["-10.5,950,-20.25,720"] + tramos(37, 12)
    + camaras(range(1, 7)) + curva(120),
    "red_3.ALP": ["Vadid Everizo 3", "Camino Viejo Ñandú", "Red secundaria"]
    + GENERALES_ANTIGUOS + ["-10.5,950,-20.25,720"] + tramos(37, 12)
    + camaras(range(1, 7)) + curva(5),
    # No background image: the corners stay 0.
    "red_33.ALP": ["Vadid Everizo 33", "Loteo Las Acacias", "Aguas lluvia"] + GENERALES_33
    + [""] + tramos(38, 8) + camaras(range(1, 8)) + curva(7),
    # A background image without corners: they come from the extents.
    "red_34.ALP": ["Vadid Everizo 34", "Villa Ñuñoa", "Colector Norte"] + GENERALES_33
    + ["Plano Base.bmp", "3"] + tramos(38, 8) + camaras(range(1, 8))
    + ["6", "6.25", "15", "15.5", "18", "18.75"] + curva(120) + ["1", "12", "7.5"],
    # Corners stored as Xi, Xf, Yi, Yf; only the first of the trailing values.
    "red_34b.ALP": ["Vadid Everizo 34b", "Parque Industrial", "Etapa 3"] + GENERALES_33
    + ["FONDO.BMP", "5.5,900.5,10.25,650.75", "2"] + tramos(38, 8) + camaras(range(1, 8))
    + ["21", "20.5", "24", "23.25"] + curva(120) + ["1"],
}


def escribir(nombre, lineas):
    with open(os.path.join(AQUI, nombre), "wb") as f:
        f.write("".join(linea + "\r\n" for linea in lineas).encode("cp1252"))


def main():
    for nombre, lineas in ARCHIVOS.items():
        escribir(nombre, lineas)
    # Cut inside the second segment: the version line, 2 general lines, 36 + 10 values.
    escribir("red_1_cortado.ALP", ARCHIVOS["red_1.ALP"][: 3 + 36 + 10])


if __name__ == "__main__":
    main()
