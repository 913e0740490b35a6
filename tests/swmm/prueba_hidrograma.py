#!/usr/bin/env python3
"""tools/hidrograma_swmm.py on a results file laid out as SWMM 5 writes one: two
subcatchments, a junction and an outfall, a conduit, and three reporting periods. The outfall
is found as the one with the largest peak, its series read and drawn."""

import os
import struct
import subprocess
import sys
import tempfile

HERRAMIENTA = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "hidrograma_swmm.py")
MAGICO = 516114522


def archivo(series_descarga):
    cuencas, nodos, enlaces = ["S1", "S2"], ["J1", "Descarga"], ["C1"]
    b = struct.pack("<7i", MAGICO, 51000, 4, len(cuencas), len(nodos), len(enlaces), 0)
    pos_nombres = len(b)
    for n in cuencas + nodos + enlaces:
        b += struct.pack("<i", len(n)) + n.encode()
    pos_propiedades = len(b)
    b += struct.pack("<2i", 1, 1) + struct.pack("<2f", 1.5, 0.5)
    b += struct.pack("<4i", 3, 0, 2, 3) + struct.pack("<ifi", 0, 100.0, 2) + struct.pack("<ifi", 1, 98.0, 0)
    b += struct.pack("<6i", 5, 0, 4, 4, 3, 5) + struct.pack("<i4f", 0, 0, 0.2, 0.3, 50)
    variables = (8, 6, 5, 15)
    for n in variables:
        b += struct.pack("<i", n) + struct.pack("<%di" % n, *range(n))
    inicio = 36525.0
    b += struct.pack("<di", inicio, 60)
    pos_resultados = len(b)
    for p, q in enumerate(series_descarga):
        b += struct.pack("<d", inicio + (p + 1) / 1440.0)
        b += struct.pack("<16f", *([0.0] * 16))
        for nodo in range(2):
            valores = [0.0] * 6
            valores[4] = q if nodo == 1 else q / 2
            b += struct.pack("<6f", *valores)
        b += struct.pack("<5f", *([q] * 5)) + struct.pack("<15f", *([0.0] * 15))
    b += struct.pack("<6i", pos_nombres, pos_propiedades, pos_resultados, len(series_descarga), 0, MAGICO)
    return b


def main():
    with tempfile.TemporaryDirectory() as d:
        ruta = os.path.join(d, "r.out")
        with open(ruta, "wb") as f:
            f.write(archivo([10.0, 42.5, 20.0]))
        figura = os.path.join(d, "h.svg")
        salida = subprocess.run([sys.executable, HERRAMIENTA, ruta, "--svg", figura],
                                capture_output=True, text=True, check=True).stdout
        lineas = salida.splitlines()
        assert lineas[:3] == ["1\t10.000", "2\t42.500", "3\t20.000"], lineas
        assert lineas[3] == "# Descarga: pico 42.500 LPS a los 2 min", lineas[3]
        with open(figura, encoding="utf-8") as f:
            assert "<polyline" in f.read()
        # A file that is not one is refused with its message.
        with open(ruta, "wb") as f:
            f.write(b"\0" * 64)
        r = subprocess.run([sys.executable, HERRAMIENTA, ruta], capture_output=True, text=True)
        assert r.returncode != 0 and "no es un archivo de resultados" in r.stderr, r.stderr
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
