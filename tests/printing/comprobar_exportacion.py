"""The example's results table as the command line exports it, read back by real readers.

comprobar_exportacion.py TORMEN EJEMPLO.ALP PAGINAS [LOCALE]

Run in LOCALE (C.UTF-8 by default; es_ES.UTF-8 writes decimal commas), with the PDF
written first in the process, as that is when the C library would take the user's comma:
- .xlsx (openpyxl), every table: numeric cells are numbers; the results workbook has the
  title rows, then the same cell texts as the table printed with --tabla (numbers shown
  with the decimals of their format and the locale's separator), grey fill on the header
  rows and the fixed columns only, thin frames.
- .txt: the hand-over text writes its numbers with the locale's separator.
- .pdf (poppler): the expected number of pages on A4 landscape, each with "De", "A" and
  "Pag. k de n"; page 1 rendered is not blank.
Exit 77 (skipped) when openpyxl or poppler is missing, or LOCALE is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import openpyxl
except ImportError:
    print("openpyxl no está instalado")
    sys.exit(77)
if not shutil.which("pdftoppm") or not shutil.which("pdfinfo"):
    print("poppler-utils no está instalado")
    sys.exit(77)

tormen, ejemplo, paginas = sys.argv[1], sys.argv[2], int(sys.argv[3])
regional = sys.argv[4] if len(sys.argv) > 4 else "C.UTF-8"
if regional != "C.UTF-8":
    instalados = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
    if regional.lower().replace("utf-8", "utf8") not in instalados.split():
        print("el locale %s no está instalado" % regional)
        sys.exit(77)
entorno = dict(os.environ, LC_ALL=regional)
coma = regional.startswith("es_")
separador = "," if coma else "."
fallas = []


def comprobar(condicion, texto):
    if not condicion:
        fallas.append(texto)


with tempfile.TemporaryDirectory() as dir:
    r = subprocess.run([tormen, "--calcular", ejemplo, "--tabla", "resultados",
                        "--exportar", "resultados", os.path.join(dir, "r.pdf"),
                        "--exportar", "resultados", os.path.join(dir, "r.xlsx"),
                        "--exportar", "calculo", os.path.join(dir, "c.xlsx"),
                        "--exportar", "cantidades", os.path.join(dir, "q.xlsx"),
                        "--exportar", "resultados", os.path.join(dir, "r.txt")],
                       capture_output=True, text=True, env=entorno)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        sys.exit(1)
    tabla = [linea.split("\t") for linea in r.stdout.splitlines()]

    # The title lines as the text export carries them: block 3.
    with open(os.path.join(dir, "r.txt"), encoding="cp1252", newline="") as f:
        lineas = f.read().split("\r\n")
    assert lineas[8].split("\t")[0] == "False"
    titulos = [lineas[10 + k].split("\t")[0] for k in range(int(lineas[9].split("\t")[0]))]
    comprobar(titulos[0] == "Tabla de Resultados [Pluvial]", "primer título: %r" % titulos[:1])
    datos = [l.split("\t") for l in lineas[10 + len(titulos):] if l]
    # The Manning coefficient of the first segment, 0.013, in the locale's form.
    comprobar(datos[2][6] == "0" + separador + "013", "n del texto: %r" % datos[2][6:7])

    def numerico(t):
        try:
            float(t.strip().replace(",", ".") if coma else t.strip())
            return True
        except ValueError:
            return False

    # Every workbook, written after the PDF: whatever reads as a number is a number.
    for nombre in ("r.xlsx", "c.xlsx", "q.xlsx"):
        libro = openpyxl.load_workbook(os.path.join(dir, nombre)).active
        numeros = 0
        for fila in libro.iter_rows():
            for celda in fila:
                if isinstance(celda.value, str) and numerico(celda.value):
                    fallas.append("%s %s: número guardado como texto %r" % (nombre, celda.coordinate, celda.value))
                numeros += isinstance(celda.value, (int, float))
        comprobar(numeros > 0, "%s sin números" % nombre)

    hoja = openpyxl.load_workbook(os.path.join(dir, "r.xlsx")).active
    for k, titulo in enumerate(titulos, start=1):
        comprobar(hoja.cell(k, 1).value == titulo, "fila de título %d: %r" % (k, hoja.cell(k, 1).value))
    t = len(titulos)
    comprobar(hoja.max_row == t + len(tabla), "filas: %d" % hoja.max_row)
    comprobar(hoja.max_column == len(tabla[0]), "columnas: %d" % hoja.max_column)

    def texto(celda):
        v = celda.value
        if v is None:
            return ""
        if isinstance(v, (int, float)):
            formato = celda.number_format
            decimales = len(formato.split(".")[1]) if "." in formato else 0
            return ("%.*f" % (decimales, v)).replace(".", separador)
        return str(v)

    for f, fila in enumerate(tabla):
        for c, esperado in enumerate(fila):
            celda = hoja.cell(t + 1 + f, c + 1)
            comprobar(texto(celda) == esperado.strip(),
                      "celda %s: %r en vez de %r" % (celda.coordinate, texto(celda), esperado.strip()))
            gris = celda.fill.patternType == "solid" and celda.fill.fgColor.rgb.endswith("C0C0C0")
            fija = f < 2 or c < 2
            comprobar(gris == fija, "relleno de %s: %s" % (celda.coordinate, gris))
            comprobar(celda.border.left.style == "thin", "marco de %s" % celda.coordinate)
    comprobar(hoja.cell(t + 1, 4).alignment.horizontal == "center", "cabecera centrada")
    comprobar(hoja.cell(t + 3, 4).alignment.horizontal == "right", "datos a la derecha")

    info = subprocess.run(["pdfinfo", os.path.join(dir, "r.pdf")], capture_output=True, text=True).stdout
    n = int([l for l in info.splitlines() if l.startswith("Pages:")][0].split()[1])
    comprobar(n == paginas, "páginas del PDF: %d en vez de %d" % (n, paginas))
    comprobar("842 x 595 pts (A4)" in info, "hoja: %r" % [l for l in info.splitlines() if "size" in l])
    texto_pdf = subprocess.run(["pdftotext", "-layout", os.path.join(dir, "r.pdf"), "-"],
                               capture_output=True, text=True).stdout
    for k, pagina in enumerate(texto_pdf.split("\f")[:n], start=1):
        palabras = [l.split() for l in pagina.splitlines()]
        comprobar(any(p[:2] == ["De", "A"] for p in palabras), "página %d sin De y A" % k)
        comprobar("Pag. %d de %d" % (k, n) in pagina, "página %d sin su número" % k)
    subprocess.run(["pdftoppm", "-r", "40", "-gray", "-f", "1", "-l", "1",
                    os.path.join(dir, "r.pdf"), os.path.join(dir, "p")], check=True)
    pgm = [x for x in os.listdir(dir) if x.startswith("p") and x.endswith(".pgm")][0]
    with open(os.path.join(dir, pgm), "rb") as f:
        datos = f.read()
    # Binary PGM: "P5\n<w> <h>\n255\n" then one byte per pixel.
    partes = datos.split(b"\n", 3)
    pixeles = partes[3]
    oscuros = sum(1 for b in pixeles if b < 128)
    comprobar(oscuros > len(pixeles) // 50, "la página 1 está casi en blanco (%d oscuros)" % oscuros)

for falla in fallas[:20]:
    print(falla)
print("%d fallas" % len(fallas))
sys.exit(1 if fallas else 0)
