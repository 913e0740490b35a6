"""What the reader tests of the plan and the profile share: the program run from a folder
of its own, and a DXF it wrote read back by a real DXF reader."""
import collections
import os
import shutil


def instalar(programa, carpeta):
    """Copies the built program and the data files beside it into a folder of its own
    inside `carpeta`, so no settings file beside the built program changes what it draws.
    Returns the path of the copy."""
    instalado = os.path.join(carpeta, "programa")
    os.mkdir(instalado)
    origen = os.path.dirname(os.path.abspath(programa))
    for nombre in [os.path.basename(programa)] + [
            n for n in os.listdir(origen) if n.upper().endswith(".DAT")]:
        shutil.copy2(os.path.join(origen, nombre), instalado)
    return os.path.join(instalado, os.path.basename(programa))


def leer_dxf(ruta, esperado):
    """Reads the DXF at `ruta` with the recovering reader: every line ends in CR LF, the
    reader finds no errors, and the model space holds the entities counted in `esperado`
    ({"CIRCLE": n, ...}). Returns the document and those counts."""
    from ezdxf import recover
    datos = open(ruta, "rb").read()
    assert datos.count(b"\n") == datos.count(b"\r\n"), "líneas sin CR LF"
    doc, auditor = recover.readfile(ruta)
    errores = [str(e) for e in auditor.errors]
    assert not errores, errores
    cuentas = collections.Counter(e.dxftype() for e in doc.modelspace())
    assert dict(cuentas) == esperado, (dict(cuentas), esperado)
    return doc, cuentas
