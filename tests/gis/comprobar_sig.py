#!/usr/bin/env python3
"""The GIS and LandXML options of a program on a bundled example, checked with GDAL's own
command-line reader: the GeoPackage lists its two layers with as many features as the
project has chambers and segments and the system asked for; a Shapefile export gives a file
set per layer that opens with its fields; both files import back whole; an unknown EPSG code
is refused with its message.

    comprobar_sig.py PROGRAMA EJEMPLO CAMARAS TRAMOS

Exit code 77 (skipped) when ogrinfo is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def correr(*args):
    r = subprocess.run(args, capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def fallar(texto):
    print("FALLA:", texto)
    sys.exit(1)


def capas(ruta, *nombres):
    """{capa: (elementos, texto de ogrinfo)} from ogrinfo's summary."""
    codigo, texto = correr("ogrinfo", "-so", *([ruta] + list(nombres) if nombres else ["-al", ruta]))
    if codigo != 0:
        fallar("ogrinfo no abre %s:\n%s" % (ruta, texto))
    r = {}
    for bloque in texto.split("Layer name: ")[1:]:
        nombre = bloque.split("\n", 1)[0].strip()
        r[nombre] = (int(re.search(r"Feature Count: (\d+)", bloque).group(1)), bloque)
    return r


def main():
    if not shutil.which("ogrinfo"):
        print("ogrinfo no está instalado")
        return 77
    programa, ejemplo, camaras, tramos = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    ext = os.path.splitext(ejemplo)[1]
    carpeta = tempfile.mkdtemp(prefix="cauzal-sig-")
    try:
        gpkg = os.path.join(carpeta, "red.gpkg")
        codigo, texto = correr(programa, "--exportar-sig", ejemplo, gpkg, "--epsg", "32719", "--modo", "2")
        if codigo != 0:
            fallar("--exportar-sig: %d\n%s" % (codigo, texto))
        leidas = capas(gpkg)
        if sorted(leidas) != ["camaras", "tramos"]:
            fallar("capas %s" % sorted(leidas))
        if leidas["camaras"][0] != camaras or leidas["tramos"][0] != tramos:
            fallar("elementos %d y %d" % (leidas["camaras"][0], leidas["tramos"][0]))
        for nombre, (_, bloque) in leidas.items():
            if 'ID["EPSG",32719]' not in bloque or "UTM zone 19S" not in bloque:
                fallar("la capa %s no declara EPSG 32719" % nombre)

        shp = os.path.join(carpeta, "red.shp")
        codigo, texto = correr(programa, "--exportar-sig", ejemplo, shp, "--epsg", "32719", "--modo", "2")
        if codigo != 0:
            fallar("--exportar-sig .shp: %d\n%s" % (codigo, texto))
        for capa, cuantos, campos in (("camaras", camaras, ["etiqueta: String", "cota_tapa: Real", "cota_fondo: Real"]),
                                      ("tramos", tramos, ["de: String", "a: String", "diam_mm: Real", "q_diseno: Real",
                                                          "q_Q: Real", "batea_ini: Real", "clave_fin: Real", "falla: Integer"])):
            for sufijo in (".shp", ".shx", ".dbf", ".prj", ".cpg"):
                if not os.path.exists(os.path.join(carpeta, "red_" + capa + sufijo)):
                    fallar("falta red_%s%s" % (capa, sufijo))
            leida = capas(os.path.join(carpeta, "red_" + capa + ".shp"), "red_" + capa)
            n, bloque = leida["red_" + capa]
            if n != cuantos:
                fallar("red_%s.shp tiene %d elementos" % (capa, n))
            for campo in campos:
                if campo not in bloque:
                    fallar("red_%s.shp no tiene el campo %s:\n%s" % (capa, campo, bloque))
        if [f for f in os.listdir(carpeta) if ".tmp-" in f]:
            fallar("quedan temporales: %s" % os.listdir(carpeta))

        vuelta = os.path.join(carpeta, "vuelta" + ext)
        codigo, texto = correr(programa, "--importar-sig", gpkg, vuelta)
        esperado = "Se importaron exitosamente %d Cámaras y %d Tramos" % (camaras, tramos)
        if codigo != 0 or esperado not in texto:
            fallar("--importar-sig: %d\n%s" % (codigo, texto))

        xml = os.path.join(carpeta, "red.xml")
        codigo, texto = correr(programa, "--exportar-landxml", ejemplo, xml, "--modo", "2")
        if codigo != 0:
            fallar("--exportar-landxml: %d\n%s" % (codigo, texto))
        codigo, texto = correr(programa, "--importar-landxml", xml, vuelta)
        if codigo != 0 or esperado not in texto:
            fallar("--importar-landxml: %d\n%s" % (codigo, texto))

        codigo, texto = correr(programa, "--exportar-sig", ejemplo, gpkg, "--epsg", "999999")
        if codigo != 2 or "EPSG 999999 no es un sistema de coordenadas conocido" not in texto:
            fallar("--epsg 999999: %d\n%s" % (codigo, texto))
    finally:
        shutil.rmtree(carpeta)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
