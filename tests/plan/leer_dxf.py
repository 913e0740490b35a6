"""The plan's DXF, as the command line writes it, read by a real DXF reader.

Usage: leer_dxf.py PROGRAMA PROYECTO CIRCULOS LINEAS TEXTOS
Exit code 77 (skipped) when the reader module is not installed.
"""
import collections
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from ezdxf import recover
except ImportError:
    print("ezdxf no está instalado: prueba omitida")
    sys.exit(77)

programa, proyecto = sys.argv[1], sys.argv[2]
esperado = {"CIRCLE": int(sys.argv[3]), "LINE": int(sys.argv[4]), "TEXT": int(sys.argv[5])}

with tempfile.TemporaryDirectory() as carpeta:
    # The program runs from a folder of its own, so the view options are the defaults and
    # not whatever a settings file beside the built program holds.
    instalado = os.path.join(carpeta, "programa")
    os.mkdir(instalado)
    origen = os.path.dirname(os.path.abspath(programa))
    for nombre in [os.path.basename(programa)] + [
            n for n in os.listdir(origen) if n.upper().endswith(".DAT")]:
        shutil.copy2(os.path.join(origen, nombre), instalado)
    salida = os.path.join(carpeta, "plano.dxf")
    subprocess.run([os.path.join(instalado, os.path.basename(programa)), "--dxf", proyecto,
                    salida], check=True)
    datos = open(salida, "rb").read()
    assert datos.count(b"\n") == datos.count(b"\r\n"), "líneas sin CR LF"
    doc, auditor = recover.readfile(salida)
    errores = [str(e) for e in auditor.errors]
    assert not errores, errores
    cuentas = collections.Counter(e.dxftype() for e in doc.modelspace())
    assert dict(cuentas) == esperado, (dict(cuentas), esperado)
    capas = collections.Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace())
    assert set(capas) <= {("CIRCLE", "0"), ("LINE", "0"), ("TEXT", "1"), ("TEXT", "3"),
                          ("TEXT", "4")}, capas
print("correcto:", dict(cuentas))
