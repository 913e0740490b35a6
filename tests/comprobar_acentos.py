#!/usr/bin/python3
"""The program's texts, scanned for Spanish words written without their accent.

Every string literal of the programs' sources that holds a blank (a text a user reads, not a
key, an option or a file name; the command line's texts, which name options and values as
typed, aside) is searched for the words below, which Spanish never writes
without the accent. The texts that stay as the files and other programs know them (headers
of the result tables and keys of the settings file, read back by other versions) are listed
in CONOCIDOS. Exit 1 naming each word found elsewhere."""
import os
import re
import sys

PALABRAS = """numero numeros camara camaras calculo calculos diametro diametros restriccion
informacion opcion linea lineas seccion direccion funcion pagina paginas tambien invalido
invalida maximo maxima minimo minima unico unica periodo segun ningun algun despues
automatico automatica ubicacion exportacion importacion configuracion descripcion numeracion
aplicacion version formula formulas parametro parametros tuberia tuberias hidraulica
hidraulico grafico graficos ultimo ultima area areas metodo poblacion precipitacion duracion
perdida perdidas energia regimen presion dialogo interseccion conexion ejecucion extension
revision condicion posicion dimension division excavacion tecnico basico rapido facil dificil
simbolo indice vertice vertices angulo angulos titulo titulos subtitulo codigo codigos
numerico vacio vacia podria seria habia tendra sera podra debera""".split()

# Texts kept as other versions and the result tables' readers know them.
CONOCIDOS = {
    "Numero de Decimales = ",  # a key of the settings file
    " Area ", " Area Dom", " Area Tot ", " Area Ind ", " Area Com ", " Area Ins ",
    " Area Dom ", " Incr. Area",  # column headers of the tables as exported and printed
    "Tablas de CAMARAS y TRAMOS para suministrar los nuevos ",
}

CARPETAS = ["model", "engine", "sanitary", "drawing", "edit", "import", "printing", "swmm",
            "widgets", "plan", "editors", "shell", "apps", "plantools", "gis", "landxml"]

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
PALABRA = re.compile(r"(?<![\w./\-_&])(" + "|".join(PALABRAS) + r")(?![\w./\-_])", re.I)


def main(raiz):
    hallados = []
    for carpeta in CARPETAS:
        for base, _, archivos in os.walk(os.path.join(raiz, carpeta)):
            for nombre in sorted(archivos):
                if not nombre.endswith((".cpp", ".h")):
                    continue
                ruta = os.path.join(base, nombre)
                with open(ruta, encoding="utf-8") as f:
                    for n, linea in enumerate(f, 1):
                        if linea.lstrip().startswith(("//", "#include")):
                            continue
                        for m in LITERAL.finditer(linea):
                            texto = m.group(1)
                            # Keys, placeholders, markup, the command line's texts (they
                            # name options and values as typed) and the GIS layers' names.
                            if (" " not in texto or texto in CONOCIDOS or "<" in texto or
                                    texto.startswith("{") or "--" in texto or
                                    re.search(r"capas? camaras", texto)):
                                continue
                            for p in PALABRA.finditer(texto):
                                hallados.append(f"{os.path.relpath(ruta, raiz)}:{n}: "
                                                f"«{p.group(0)}» en \"{texto}\"")
    for h in hallados:
        print(h)
    return 1 if hallados else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
