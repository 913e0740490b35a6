"""The longitudinal profile of a path, as the command line writes it, read by real readers:
the DXF by a DXF reader (recovered without errors, and holding the entities the drawing
rules give), the PDF rendered to a picture that is not blank.

Usage: comprobar_perfil.py PROGRAMA PROYECTO SECUENCIA CIRCULOS LINEAS TEXTOS
Exit code 77 (skipped) when the reader module or the renderer is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf  # noqa: F401
except ImportError:
    print("ezdxf no está instalado: prueba omitida")
    sys.exit(77)
if not shutil.which("pdftoppm"):
    print("pdftoppm no está instalado: prueba omitida")
    sys.exit(77)

from lectores_prueba import instalar, leer_dxf

programa, proyecto, secuencia = sys.argv[1], sys.argv[2], sys.argv[3]
esperado = {"CIRCLE": int(sys.argv[4]), "LINE": int(sys.argv[5]), "TEXT": int(sys.argv[6])}


def pgm(ruta):
    """Width, height and grey bytes of a binary PGM picture."""
    datos = open(ruta, "rb").read()
    campos, pos = [], 0
    while len(campos) < 4:
        while datos[pos:pos + 1].isspace():
            pos += 1
        fin = pos
        while not datos[fin:fin + 1].isspace():
            fin += 1
        campos.append(datos[pos:fin])
        pos = fin
    assert campos[0] == b"P5", campos[0]
    ancho, alto = int(campos[1]), int(campos[2])
    return ancho, alto, datos[pos + 1:]


with tempfile.TemporaryDirectory() as carpeta:
    # The program runs from a folder of its own, so no settings file beside the built
    # program changes what it draws.
    ejecutable = instalar(programa, carpeta)
    entorno = dict(os.environ)
    entorno.pop("DISPLAY", None)  # no display: the program must not need one
    entorno.pop("QT_QPA_PLATFORM", None)

    dxf = os.path.join(carpeta, "perfil.dxf")
    subprocess.run([ejecutable, "--perfil", proyecto, secuencia, dxf], check=True, env=entorno)
    doc, cuentas = leer_dxf(dxf, esperado)
    capas = set((e.dxftype(), e.dxf.layer) for e in doc.modelspace())
    assert capas <= {("CIRCLE", "0"), ("LINE", "0"), ("TEXT", "1")}, capas
    textos = [e.dxf.text for e in doc.modelspace().query("TEXT")]
    assert "Perfil Longitudinal: " + secuencia in textos, textos[:3]
    for etiqueta in secuencia.split("-"):
        assert textos.count(etiqueta) == 1, etiqueta  # each chamber once, the last included

    pdf = os.path.join(carpeta, "perfil.pdf")
    subprocess.run([ejecutable, "--perfil", proyecto, secuencia, pdf], check=True, env=entorno)
    subprocess.run(["pdftoppm", "-r", "40", "-gray", pdf, os.path.join(carpeta, "pagina")],
                   check=True)
    paginas = sorted(n for n in os.listdir(carpeta) if n.startswith("pagina"))
    assert len(paginas) == 1, paginas
    ancho, alto, grises = pgm(os.path.join(carpeta, paginas[0]))
    assert ancho > alto, (ancho, alto)  # a landscape sheet
    oscuros = sum(1 for g in grises if g < 160)
    # The lines, circles and some 180 texts of the drawing darken a few per cent of the page.
    assert oscuros > 0.01 * ancho * alto, (oscuros, ancho * alto)
print("correcto:", dict(cuentas))
