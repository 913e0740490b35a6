"""The plan's DXF, as the command line writes it, read by a real DXF reader.

Usage: leer_dxf.py PROGRAMA PROYECTO CIRCULOS LINEAS TEXTOS
Exit code 77 (skipped) when the reader module is not installed.
"""
import collections
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf  # noqa: F401
except ImportError:
    print("ezdxf no está instalado: prueba omitida")
    sys.exit(77)

from lectores_prueba import instalar, leer_dxf

programa, proyecto = sys.argv[1], sys.argv[2]
esperado = {"CIRCLE": int(sys.argv[3]), "LINE": int(sys.argv[4]), "TEXT": int(sys.argv[5])}

with tempfile.TemporaryDirectory() as carpeta:
    # The program runs from a folder of its own, so the view options are the defaults and
    # not whatever a settings file beside the built program holds.
    ejecutable = instalar(programa, carpeta)
    salida = os.path.join(carpeta, "plano.dxf")
    subprocess.run([ejecutable, "--dxf", proyecto, salida], check=True)
    doc, cuentas = leer_dxf(salida, esperado)
    capas = collections.Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace())
    assert set(capas) <= {("CIRCLE", "0"), ("LINE", "0"), ("TEXT", "1"), ("TEXT", "3"),
                          ("TEXT", "4")}, capas
print("correcto:", dict(cuentas))
