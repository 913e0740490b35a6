#!/usr/bin/env python3
"""Generates the reference data files installed beside tormen and cloacal.

    python3 tools/gen_data.py --write data/   rewrite every generated file
    python3 tools/gen_data.py --check data/   compare and validate, exit 1 on any fault
                                              (-v lists every file that passes)

Every file is Windows-1252 text with CR LF line ends (the diameter lists have
no line ends at all), written byte for byte from the tables below.  --check
rebuilds them in memory, compares them with the shipped ones and also validates
the shipped bytes on their own terms (record lengths, numeric fields, the
relation values against the closed-form geometry), so a hand edit is caught
even where it would happen to parse.

Partial-flow relations
----------------------
Circular section, Manning's formula with n constant along the depth.  For a
relative depth y = d/D:

    theta = 2 acos(1 - 2y)                 central angle of the wetted arc
    A/A0  = (theta - sin theta) / (2 pi)
    R/R0  = 1 - sin theta / theta
    v/V   = (R/R0)^(2/3)
    q/Q   = A/A0 * v/V

q/Q grows with the depth up to its maximum 1.0757 at d/D = 0.9382 and then
falls back to exactly 1 at the crown; v/V peaks at 1.1400 (d/D = 0.8128).
q/Q = 1 is reached on the rising branch at d/D = 0.8196, v/V = 1.1399.

REL_HDCS.DAT, the 100-row table: line r holds "v/V,d/D" for q/Q = r/100,
solved by bisection on the rising branch (0 <= d/D <= 0.9382), 4 decimals.
The program picks the line by rounding q/Q to the hundredth, so the file has
no q/Q column.

REL_HDC2.DAT, the 199-row table: line i holds "q/Q,v/V,d/D" for the depth
d/D = 0.005 * (i + 1), i.e. d/D = 0.010, 0.015, ... 1.000: the 199 depths of
a 0.005 step that end exactly at the crown.  The program looks
a q/Q up by scanning rows 2..198 for key(i) <= q/Q <= key(i+1), keeps the
last bracket found and returns row i (the lower row, no interpolation).  With
rows evenly spaced in depth:
  - keys rise strictly from row 1 (q/Q 0.000151) to row 187 (d/D 0.940,
    q/Q 1.075679, the grid point nearest the maximum) and then fall strictly
    to 1.000000 at row 199 (d/D 1.000).  A falling pair never brackets a
    value, so the rows past the maximum describe the section near the crown
    without ever being returned; the q/Q = 1 that the design clamps to finds
    the rising rows (d/D 0.815, just below 0.8196);
  - the answer is never more than one depth step (0.005) below the exact d/D,
    and neighbouring keys are at most 0.0087 apart, finer everywhere than the
    hundredths of the 100-row table and much finer at shallow depth, where
    d/D changes fastest with q/Q;
  - row 1 is never returned, so the smallest q/Q that finds a row is key(2),
    0.000361 (d/D 0.015); below it (q/Q 0 included) the lookup finds nothing,
    as it would with any table, since a row of zero depth is no answer the
    section geometry can use.
The key is written with 6 decimals because at shallow depth consecutive keys
differ in the fourth decimal; v/V and d/D keep 4 as in the 100-row table.
TABRELH.DAT selects the 100-row table ("0").

Fixed-record reference tables
-----------------------------
A record is a line of fixed width whose length counts the CR LF; fields sit at
fixed 1-based columns, descriptions left-aligned, values right-aligned (the
program trims both).  The window takes the first listed field as the value.

    file          rec  value field(s)                 description
    CIMPERM.DAT    90  78,4 lower C; 85,4 upper C    1,77
    HMIN, VMAX,
    CRETARDO, KAVS,
    MANNING.DAT    61  55,5                           1,54
    FTE.DAT        61  53,7 FAA / KERBY / SCS         1,52
    RETORNO, INDUST,
    COMERCIA, INSTITUC,
    CI.DAT         61  49,4 lower; 56,4 upper         1,48
    ERRADAS.DAT    61  55,5                           1,54

The sanitary tables hold what the sanitary flows multiply by: the return
coefficient is a fraction of the consumption; the industrial, commercial and
institutional contributions, the wrong-connection inflow and the infiltration
are all litres per second per hectare of the segment's drained area.
CI.DAT shares the layout of RETORNO.DAT (range "De"/"A"), 61 characters.

DCOMERC.DAT and DCOMERCM.DAT are exactly what the program writes itself when
they are missing: 25 records of 6 characters, value left-aligned and padded
with blanks, no line ends (150 characters).
"""

import argparse
import math
import os
import re
import sys

CODEPAGE = "cp1252"
CRLF = "\r\n"


# ---------------------------------------------------------------------------
# Partial-flow relations of a circular pipe

def relations_at_depth(y):
    """(q/Q, v/V) for relative depth y = d/D, 0 <= y <= 1."""
    if y <= 0.0:
        return 0.0, 0.0
    theta = 2.0 * math.acos(1.0 - 2.0 * y)
    area = (theta - math.sin(theta)) / (2.0 * math.pi)
    radius = 1.0 - math.sin(theta) / theta
    v = radius ** (2.0 / 3.0)
    return area * v, v


def depth_of_max_flow():
    """d/D at which q/Q peaks (about 0.9382); golden-section search."""
    lo, hi = 0.5, 1.0
    g = (math.sqrt(5.0) - 1.0) / 2.0
    for _ in range(200):
        a = hi - g * (hi - lo)
        b = lo + g * (hi - lo)
        if relations_at_depth(a)[0] < relations_at_depth(b)[0]:
            lo = a
        else:
            hi = b
    return (lo + hi) / 2.0


def depth_for_flow(q, y_max):
    """d/D on the rising branch (0..y_max) where q/Q equals q; bisection."""
    lo, hi = 0.0, y_max
    for _ in range(200):
        mid = (lo + hi) / 2.0
        if relations_at_depth(mid)[0] < q:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2.0


HDCS_ROWS = 100
HDC2_ROWS = 199
HDC2_STEP = 0.005            # depth step between rows of REL_HDC2.DAT


def hdc2_depth(row):
    """d/D of 1-based row of REL_HDC2.DAT: 0.010, 0.015 ... 1.000.
    Divided, not stepped by 0.005, so each depth is the double nearest its
    decimal and prints without drift."""
    return (row + 1) / 200.0


def build_rel_hdcs():
    y_max = depth_of_max_flow()
    lines = []
    for r in range(1, HDCS_ROWS + 1):
        y = depth_for_flow(r / 100.0, y_max)
        _, v = relations_at_depth(y)
        lines.append("%.4f,%.4f" % (v, y))
    return CRLF.join(lines) + CRLF


def build_rel_hdc2():
    lines = []
    for i in range(1, HDC2_ROWS + 1):
        y = hdc2_depth(i)
        q, v = relations_at_depth(y)
        lines.append("%.6f,%.4f,%.4f" % (q, v, y))
    return CRLF.join(lines) + CRLF


# ---------------------------------------------------------------------------
# Fixed-record tables

class Layout:
    """Record length (CR LF included), value fields and description field,
    all as (1-based start, width)."""

    def __init__(self, reclen, values, description):
        self.reclen = reclen
        self.values = values
        self.description = description


LAYOUT_CIMPERM = Layout(90, [(78, 4), (85, 4)], (1, 77))
LAYOUT_SINGLE = Layout(61, [(55, 5)], (1, 54))
LAYOUT_FTE = Layout(61, [(53, 7)], (1, 52))
LAYOUT_RANGE = Layout(61, [(49, 4), (56, 4)], (1, 48))


def fixed_record(layout, description, values):
    width = layout.reclen - 2
    chars = [" "] * width
    start, size = layout.description
    if len(description) > size:
        raise ValueError("description too long (%d > %d): %r"
                         % (len(description), size, description))
    chars[start - 1:start - 1 + len(description)] = description
    if len(values) != len(layout.values):
        raise ValueError("wrong number of values: %r" % (description,))
    for (start, size), text in zip(layout.values, values):
        if len(text) > size:
            raise ValueError("value too long: %r" % (text,))
        chars[start - 1:start - 1 + size] = text.rjust(size)
    return "".join(chars) + CRLF


def fixed_file(layout, rows):
    return "".join(fixed_record(layout, r[0], r[1:]) for r in rows)


# Runoff coefficient C (rational method), lower and upper bound.
CIMPERM = [
    ("Cubiertas y techos", "0.75", "0.95"),
    ("Pavimento asfáltico", "0.70", "0.95"),
    ("Pavimento de concreto", "0.80", "0.95"),
    ("Pavimento de ladrillo o adoquín con juntas selladas", "0.70", "0.85"),
    ("Adoquín o empedrado con juntas abiertas (arena o grama)", "0.40", "0.60"),
    ("Vías y patios en grava o afirmado compactado", "0.35", "0.60"),
    ("Andenes y senderos peatonales pavimentados", "0.75", "0.85"),
    ("Césped en suelo arenoso, pendiente plana (hasta 2 %)", "0.05", "0.10"),
    ("Césped en suelo arenoso, pendiente media (2 % a 7 %)", "0.10", "0.15"),
    ("Césped en suelo arenoso, pendiente fuerte (más de 7 %)", "0.15", "0.20"),
    ("Césped en suelo arcilloso, pendiente plana (hasta 2 %)", "0.13", "0.17"),
    ("Césped en suelo arcilloso, pendiente media (2 % a 7 %)", "0.18", "0.22"),
    ("Césped en suelo arcilloso, pendiente fuerte (más de 7 %)", "0.25", "0.35"),
    ("Zona comercial céntrica, densamente construida", "0.70", "0.95"),
    ("Zona comercial de barrio", "0.50", "0.70"),
    ("Zona residencial unifamiliar", "0.30", "0.50"),
    ("Zona residencial multifamiliar, edificios separados", "0.40", "0.60"),
    ("Zona residencial multifamiliar, edificios contiguos", "0.60", "0.75"),
    ("Zona residencial suburbana, lotes grandes", "0.25", "0.40"),
    ("Conjuntos de edificios de apartamentos", "0.50", "0.70"),
    ("Zona industrial liviana", "0.50", "0.80"),
    ("Zona industrial pesada", "0.60", "0.90"),
    ("Parques, cementerios y zonas verdes", "0.10", "0.25"),
    ("Campos deportivos y de juego", "0.20", "0.35"),
    ("Patios ferroviarios", "0.20", "0.40"),
    ("Terrenos sin urbanizar", "0.10", "0.30"),
    ("Terrenos cultivados", "0.20", "0.40"),
    ("Bosques y zonas arboladas", "0.05", "0.20"),
]

# Minimum cover from ground to pipe crown, m.
HMIN = [
    ("Zona verde o jardín, sin tránsito de vehículos", "0.75"),
    ("Andén o vía peatonal", "0.75"),
    ("Vía peatonal con paso ocasional de vehículos livianos", "1.00"),
    ("Terreno agrícola con labranza mecanizada", "1.00"),
    ("Vía vehicular de tránsito liviano", "1.00"),
    ("Vía vehicular de tránsito medio", "1.20"),
    ("Cruce bajo cauce natural o canal, con protección", "1.20"),
    ("Vía arterial o de tránsito pesado", "1.50"),
    ("Zona industrial o de carga con maquinaria pesada", "1.50"),
    ("Autopista o vía de tránsito muy pesado", "1.80"),
    ("Cruce bajo vía férrea", "2.00"),
]

# Maximum velocity the pipe wall tolerates without erosion, m/s.
VMAX = [
    ("Mampostería de ladrillo o piedra", "3.00"),
    ("Concreto simple, resistencia normal", "4.00"),
    ("Concreto reforzado, resistencia normal", "5.00"),
    ("Concreto de alta resistencia (350 kg/cm² o más)", "6.00"),
    ("Gres vitrificado", "5.00"),
    ("Asbesto-cemento o fibrocemento", "5.00"),
    ("PVC (policloruro de vinilo)", "5.00"),
    ("Polietileno de alta densidad (PEAD)", "5.00"),
    ("Poliéster reforzado con fibra de vidrio (PRFV)", "4.50"),
    ("Hierro fundido o hierro dúctil", "6.00"),
    ("Acero con revestimiento interior", "6.00"),
]

# Entry-time formulas; L in m, S in m/m, Te in min.  The value column is the
# name the engine compares (in capitals), so it must stay FAA, KERBY or SCS.
FTE = [
    ("FAA:   Te = 0.707 (1.1 - C) L^0.5 / S^(1/3)", "FAA"),
    ("Kerby: Te = 1.44 (m L / S^0.5)^0.467", "KERBY"),
    ("SCS:   Te = L / (60 a S^0.5)", "SCS"),
]
FTE_CONVENTIONS = ("FAA", "KERBY", "SCS")

# Retardance coefficient m of the Kerby formula.
CRETARDO = [
    ("Superficie impermeable lisa (pavimento, techos)", "0.02"),
    ("Suelo desnudo, liso y compactado", "0.10"),
    ("Suelo desnudo moderadamente rugoso", "0.20"),
    ("Pasto ralo o pobre; cultivos en hileras", "0.20"),
    ("Pasto promedio, potreros", "0.40"),
    ("Bosque de hoja caduca", "0.60"),
    ("Bosque de coníferas o con capa gruesa de hojarasca", "0.80"),
    ("Pasto denso", "0.80"),
]

# Surface-velocity constant a of the SCS formula: V = a S^0.5 with V in m/s
# and S in m/m.
KAVS = [
    ("Bosque con abundante hojarasca; pradera de heno", "0.76"),
    ("Barbecho con rastrojo; labranza mínima; bosque ralo", "1.52"),
    ("Pasto corto, potreros y prados", "2.13"),
    ("Cultivos en surcos rectos", "2.74"),
    ("Suelo casi desnudo sin labrar; abanicos aluviales", "3.05"),
    ("Canales y cunetas cubiertos de pasto", "4.57"),
    ("Áreas pavimentadas; cárcavas pequeñas en zona alta", "6.19"),
]

# Manning n of the pipe wall (kept inside the 0..1 the dialogs accept).
MANNING = [
    ("PVC o polietileno, pared interior lisa", "0.009"),
    ("Poliéster reforzado con fibra de vidrio (PRFV)", "0.010"),
    ("Tubería plástica de pared estructural (perfilada)", "0.010"),
    ("Asbesto-cemento o fibrocemento", "0.011"),
    ("Acero soldado", "0.012"),
    ("Hierro dúctil con revestimiento de mortero", "0.012"),
    ("Concreto, tubo prefabricado con juntas lisas", "0.013"),
    ("Concreto vaciado en sitio con formaleta metálica", "0.013"),
    ("Gres vitrificado", "0.013"),
    ("Hierro fundido con revestimiento", "0.013"),
    ("Hierro fundido sin revestir", "0.014"),
    ("Concreto vaciado en sitio con formaleta de madera", "0.015"),
    ("Mampostería de ladrillo con mortero", "0.015"),
    ("Concreto envejecido o con depósitos", "0.016"),
    ("Metal corrugado (lámina ondulada)", "0.024"),
    ("Mampostería de piedra", "0.025"),
]

# Sanitary lookups, by the complexity level of the system (its population and
# the community's means).  Contributions in L/s per hectare of their own area.
NIVELES = {
    "bajo": "Bajo (hasta 2 500 hab.)",
    "medio": "Medio (2 501 a 12 500 hab.)",
    "medio alto": "Medio alto (12 501 a 60 000 hab.)",
    "alto": "Alto (más de 60 000 hab.)",
}

RETORNO = [
    (NIVELES["bajo"], "0.70", "0.80"),
    (NIVELES["medio"], "0.70", "0.80"),
    (NIVELES["medio alto"], "0.80", "0.85"),
    (NIVELES["alto"], "0.80", "0.85"),
]

INDUST = [
    (NIVELES["bajo"], "0.40", "0.50"),
    (NIVELES["medio"], "0.50", "0.80"),
    (NIVELES["medio alto"], "0.80", "1.20"),
    (NIVELES["alto"], "1.00", "1.50"),
    ("Industria de alto consumo de agua (todo nivel)", "1.50", "3.00"),
]

COMERCIA = [
    (NIVELES["bajo"], "0.40", "0.50"),
    (NIVELES["medio"], "0.40", "0.50"),
    (NIVELES["medio alto"], "0.50", "0.70"),
    (NIVELES["alto"], "0.60", "1.00"),
]

INSTITUC = [
    (NIVELES["bajo"], "0.40", "0.50"),
    (NIVELES["medio"], "0.40", "0.50"),
    (NIVELES["medio alto"], "0.40", "0.60"),
    (NIVELES["alto"], "0.50", "0.80"),
]

# Infiltration depends first on the ground water and the soil; better-built
# networks (higher levels) keep the upper end lower.
CI = [
    ("Bajo y medio, infiltración baja", "0.05", "0.20"),
    ("Bajo y medio, infiltración media", "0.10", "0.30"),
    ("Bajo y medio, infiltración alta", "0.15", "0.40"),
    ("Medio alto y alto, infiltración baja", "0.05", "0.15"),
    ("Medio alto y alto, infiltración media", "0.10", "0.25"),
    ("Medio alto y alto, infiltración alta", "0.15", "0.35"),
]

# Inflow through roof drains and yard gullies wrongly tied to the sanitary
# sewer; far larger where the town has no storm sewer to take them.
ERRADAS = [
    ("Bajo, con alcantarillado pluvial", "0.20"),
    ("Medio, con alcantarillado pluvial", "0.20"),
    ("Medio alto, con alcantarillado pluvial", "0.10"),
    ("Alto, con alcantarillado pluvial", "0.10"),
    ("Cualquier nivel, sin alcantarillado pluvial", "2.00"),
]


# ---------------------------------------------------------------------------
# Commercial diameters: the program's own fallback lists.

DIAMETERS_IN = [4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 27, 30, 33, 36, 39,
                42, 45, 48, 51, 54, 60, 64, 68, 72, 80]
DIAMETERS_MM = [100, 150, 200, 250, 300, 400, 450, 500, 600, 700, 800, 900,
                1000, 1050, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800,
                2000, 2200, 2400]


def diameter_file(values):
    return "".join(str(v).ljust(6) for v in values)


# ---------------------------------------------------------------------------
# Tips: pairs of lines, title then text; "|" is a line break in the window.
# Both programs read the same file, so every tip holds for both.

PISTAS = [
    ("Grabe su trabajo a menudo",
     "Ctrl+G graba el proyecto en cualquier momento. Las tablas de Cámaras, "
     "Tramos y Diámetros tienen también el botón Grabar [Ctrl+G], de modo que "
     "no necesita cerrarlas para guardar lo que ha escrito."),
    ("Proyectos recientes",
     "Los últimos cuatro proyectos abiertos aparecen en el menú Archivo, "
     "justo antes de Salir: un clic los abre.|Para abrir cualquier otro use "
     "Abrir Proyecto... (Ctrl+A)."),
    ("Dibujar la red en el plano",
     "Con la herramienta Cámaras (Ctrl+F1) cada clic en un lugar vacío del "
     "plano crea una cámara. Con la herramienta Tramos (Ctrl+F2) haga clic en "
     "la cámara de aguas arriba y luego en la de aguas abajo: el tramo queda "
     "dibujado en el sentido del flujo.|La barra espaciadora pasa a la "
     "herramienta siguiente."),
    ("Cancelar un tramo a medio dibujar",
     "Si eligió la cámara inicial de un tramo por error, pulse Esc o haga "
     "clic con el botón derecho: el tramo se cancela sin crear nada."),
    ("Editar una cámara o un tramo",
     "Haga doble clic sobre una cámara (herramienta Cámaras) o sobre un tramo "
     "(herramienta Tramos) para ver y cambiar sus datos.|El botón derecho "
     "sobre el elemento abre un menú con Propiedades, Eliminar y Perfil."),
    ("Valores de referencia",
     "En Datos Generales (Ctrl+D) los botones >> abren tablas de valores "
     "usuales: coeficientes, aportes, profundidad mínima, n de Manning, "
     "diámetros nominales.|Elija la fila con doble clic o Enter; F3 busca un "
     "texto dentro de la tabla."),
    ("Diámetros comerciales al escribir los tramos",
     "En la Tabla de Tramos (Ctrl+T), pulse Ctrl+Tab en la columna del "
     "diámetro para elegirlo de la lista de diámetros comerciales."),
    ("Buscar en las tablas de datos",
     "En las tablas de Cámaras y de Tramos, F5 busca una cámara por su nombre "
     "o un tramo por sus dos cámaras, escritas como 3-4. F3 busca cualquier "
     "texto y May+F3 repite la última búsqueda."),
    ("Qué calcular",
     "En el menú Opciones elija el modo: Calcular Cotas Batea (usted da los "
     "diámetros), Calcular Diámetros (las restricciones fijan las bateas), "
     "Calcular Cotas Batea y Diámetros, o Verificar Red (Ctrl+K) para revisar "
     "una red existente.|El cálculo se hace al pedir los resultados."),
    ("Diámetros automáticos",
     "Al calcular diámetros todos los tramos parten del Diámetro Mínimo; el "
     "primer tramo que supera la relación q/Q máxima sube un diámetro "
     "comercial y la red se calcula de nuevo, hasta que toda funcione.|"
     "Ctrl+F10 hace este cálculo automático en cualquier modo."),
    ("Resultados",
     "Ctrl+R muestra la Tabla de Resultados, Ctrl+L la Tabla de Cálculo "
     "completa y Ctrl+O las Cantidades de Obra; si hace falta, la red se "
     "calcula antes de mostrarlas.|En estas tablas F3 busca un texto y "
     "Ctrl+P las imprime."),
    ("Perfil longitudinal",
     "Perfil Longitudinal (Ctrl+F7) dibuja un recorrido: escriba las cámaras "
     "en el sentido del flujo separadas por guiones, por ejemplo 1-2-3-4.|"
     "Desde su ventana puede copiarlo (Ctrl+C), imprimirlo (Ctrl+P) o "
     "exportarlo a DXF (Ctrl+X)."),
    ("Caudal mínimo de diseño",
     "Salvo al verificar una red, ningún tramo se diseña con menos de "
     "1.5 L/s. Si marca \"Acumular "
     "caudales antes de aplicar Qd >= 1.5 LPS\" en Datos Generales, aguas "
     "abajo se suman los caudales reales y el mínimo no se acumula."),
    ("Importar cámaras y tramos",
     "Archivo > Importar Texto Delimitado lee cámaras o tramos de un archivo "
     "de texto separado por tabuladores o comas, como el que guarda una hoja "
     "de cálculo. Usted indica qué columna del archivo corresponde a cada "
     "dato."),
    ("Ubicar cámaras con precisión",
     "Archivo > Configuración > Ajuste de Coordenadas... hace que el puntero "
     "salte a una cuadrícula de la separación que usted elija.|Renumeración "
     "Automática... (menú Herramientas) numera de nuevo las cámaras en orden "
     "de lectura."),
]


def pistas_file():
    lines = []
    for title, text in PISTAS:
        lines.append(title)
        lines.append(text)
    return CRLF.join(lines) + CRLF


# ---------------------------------------------------------------------------

def build_all():
    """File name -> bytes, in the order they are checked and reported."""
    texts = [
        ("TABRELH.DAT", "0" + CRLF),
        ("REL_HDCS.DAT", build_rel_hdcs()),
        ("REL_HDC2.DAT", build_rel_hdc2()),
        ("DCOMERC.DAT", diameter_file(DIAMETERS_IN)),
        ("DCOMERCM.DAT", diameter_file(DIAMETERS_MM)),
        ("CIMPERM.DAT", fixed_file(LAYOUT_CIMPERM, CIMPERM)),
        ("HMIN.DAT", fixed_file(LAYOUT_SINGLE, HMIN)),
        ("VMAX.DAT", fixed_file(LAYOUT_SINGLE, VMAX)),
        ("FTE.DAT", fixed_file(LAYOUT_FTE, FTE)),
        ("CRETARDO.DAT", fixed_file(LAYOUT_SINGLE, CRETARDO)),
        ("KAVS.DAT", fixed_file(LAYOUT_SINGLE, KAVS)),
        ("MANNING.DAT", fixed_file(LAYOUT_SINGLE, MANNING)),
        ("RETORNO.DAT", fixed_file(LAYOUT_RANGE, RETORNO)),
        ("INDUST.DAT", fixed_file(LAYOUT_RANGE, INDUST)),
        ("COMERCIA.DAT", fixed_file(LAYOUT_RANGE, COMERCIA)),
        ("INSTITUC.DAT", fixed_file(LAYOUT_RANGE, INSTITUC)),
        ("CI.DAT", fixed_file(LAYOUT_RANGE, CI)),
        ("ERRADAS.DAT", fixed_file(LAYOUT_SINGLE, ERRADAS)),
        ("PISTAS.DAT", pistas_file()),
        ("PROGRAMA.DAT", "www.cauzal.example" + CRLF
                         + "soporte@cauzal.example" + CRLF),
        ("EXPORDDE.DAT", "-1" + CRLF),
    ]
    return [(name, text.encode(CODEPAGE)) for name, text in texts]


# ---------------------------------------------------------------------------
# Validation of shipped bytes.  Each validator raises Invalid with a reason.

class Invalid(Exception):
    pass


NUMBER = re.compile(r"^-?[0-9]+(\.[0-9]+)?$")


def parse_number(text, where):
    t = text.strip()
    if not NUMBER.match(t):
        raise Invalid("%s: %r is not a number with a period decimal separator" % (where, text))
    return float(t)


def decode(data):
    try:
        return data.decode(CODEPAGE)
    except UnicodeDecodeError as e:
        raise Invalid("not Windows-1252 text: %s" % e)


def lines_of(data):
    text = decode(data)
    if "\r" in text.replace(CRLF, "") or "\n" in text.replace(CRLF, ""):
        raise Invalid("line end other than CR LF")
    if not text.endswith(CRLF):
        raise Invalid("last line does not end in CR LF")
    return text[:-2].split(CRLF)


def number_stream(data):
    """The fields of a relation file: separated by commas or line ends."""
    fields = []
    for n, line in enumerate(lines_of(data), 1):
        for f in line.split(","):
            fields.append(parse_number(f, "line %d" % n))
    return fields


def near(a, b, tol, what):
    if abs(a - b) > tol:
        raise Invalid("%s: %.6f, expected %.6f" % (what, a, b))


TOL = 0.001


def check_rel_hdcs(data):
    f = number_stream(data)
    if len(f) != 2 * HDCS_ROWS:
        raise Invalid("%d numbers, expected %d" % (len(f), 2 * HDCS_ROWS))
    y_max = depth_of_max_flow()
    for r in range(1, HDCS_ROWS + 1):
        v, d = f[2 * r - 2], f[2 * r - 1]
        y = depth_for_flow(r / 100.0, y_max)
        near(d, y, TOL, "row %d d/D" % r)
        near(v, relations_at_depth(y)[1], TOL, "row %d v/V" % r)
    # Anchors known without the formulas: half depth carries half the flow at
    # the full-pipe velocity.
    near(f[2 * 50 - 1], 0.5, 1e-9, "row 50 d/D")
    near(f[2 * 50 - 2], 1.0, 1e-9, "row 50 v/V")
    near(f[2 * 100 - 1], 0.8196, 0.0005, "row 100 d/D")
    near(f[2 * 100 - 2], 1.1399, 0.0005, "row 100 v/V")
    return "%d rows" % HDCS_ROWS


def lookup_hdc2(rows, qq):
    """The program's search: last i in 2..198 with key(i) <= qq <= key(i+1)."""
    found = None
    for i in range(2, HDC2_ROWS):
        if rows[i - 1][0] <= qq <= rows[i][0]:
            found = i
    return found


def check_rel_hdc2(data):
    f = number_stream(data)
    if len(f) != 3 * HDC2_ROWS:
        raise Invalid("%d numbers, expected %d" % (len(f), 3 * HDC2_ROWS))
    rows = [tuple(f[3 * i:3 * i + 3]) for i in range(HDC2_ROWS)]
    for i, (q, v, d) in enumerate(rows, 1):
        if not 0.0 < d <= 1.0:
            raise Invalid("row %d: d/D %.4f outside (0, 1]" % (i, d))
        eq, ev = relations_at_depth(d)
        near(q, eq, TOL, "row %d q/Q" % i)
        near(v, ev, TOL, "row %d v/V" % i)
    keys = [r[0] for r in rows]
    top = keys.index(max(keys))
    if not all(a < b for a, b in zip(keys[:top], keys[1:top + 1])):
        raise Invalid("q/Q does not rise strictly up to its maximum")
    if not all(a > b for a, b in zip(keys[top:], keys[top + 1:])):
        raise Invalid("q/Q does not fall strictly after its maximum")
    near(max(keys), 1.0757, 0.0005, "maximum q/Q")
    near(rows[top][2], 0.938, 0.005, "d/D of the maximum q/Q")
    near(rows[-1][0], 1.0, 1e-9, "last row q/Q")
    near(rows[-1][2], 1.0, 1e-9, "last row d/D")
    if rows[-1][0] >= rows[-2][0]:
        raise Invalid("the last row does not fall towards the crown")
    # Every q/Q the design can ask for, from the second key up to the clamp
    # at 1, must find a row no more than one depth step below the exact one.
    y_max = depth_of_max_flow()
    probes = [keys[1]] + [k / 1000.0 for k in range(1, 1001) if k / 1000.0 >= keys[1]]
    for qq in probes:
        i = lookup_hdc2(rows, qq)
        if i is None:
            raise Invalid("q/Q %.6f finds no row" % qq)
        exact = depth_for_flow(qq, y_max)
        got = rows[i - 1][2]
        if not (exact - HDC2_STEP - TOL <= got <= exact + TOL):
            raise Invalid("q/Q %.4f gives d/D %.4f, exact %.4f" % (qq, got, exact))
    return "%d rows" % HDC2_ROWS


def check_fixed(data, layout, text_values=None):
    text = decode(data)
    if len(data) % layout.reclen:
        raise Invalid("%d bytes is not a whole number of %d-byte records"
                      % (len(data), layout.reclen))
    n = len(data) // layout.reclen
    if n == 0:
        raise Invalid("empty file")
    occupied = [layout.description] + layout.values
    for k in range(n):
        rec = text[k * layout.reclen:(k + 1) * layout.reclen]
        where = "record %d" % (k + 1)
        if rec[-2:] != CRLF or "\r" in rec[:-2] or "\n" in rec[:-2]:
            raise Invalid("%s: no CR LF at column %d"
                          % (where, layout.reclen - 1))
        for col, ch in enumerate(rec[:-2], 1):
            if ch != " " and not any(s <= col < s + w for s, w in occupied):
                raise Invalid("%s: character outside the fields at column %d"
                              % (where, col))
        s, w = layout.description
        if not rec[s - 1:s - 1 + w].strip():
            raise Invalid("%s: empty description" % where)
        fields = [rec[s - 1:s - 1 + w] for s, w in layout.values]
        if text_values is not None:
            if fields[0].strip() not in text_values:
                raise Invalid("%s: unknown convention %r" % (where, fields[0]))
            continue
        nums = [parse_number(f, where) for f in fields]
        if any(x <= 0 for x in nums):
            raise Invalid("%s: value not positive" % where)
        if len(nums) == 2 and nums[0] > nums[1]:
            raise Invalid("%s: lower bound above upper bound" % where)
    return "%d records of %d" % (n, layout.reclen)


def check_unit_interval(data, layout):
    """Values that are fractions (runoff, return coefficient, Manning n)."""
    result = check_fixed(data, layout)
    text = decode(data)
    for k in range(len(data) // layout.reclen):
        rec = text[k * layout.reclen:(k + 1) * layout.reclen]
        for s, w in layout.values:
            if float(rec[s - 1:s - 1 + w]) > 1.0:
                raise Invalid("record %d: value above 1" % (k + 1))
    return result


def check_fte(data):
    result = check_fixed(data, LAYOUT_FTE, FTE_CONVENTIONS)
    text = decode(data)
    n = LAYOUT_FTE.reclen
    s, w = LAYOUT_FTE.values[0]
    found = [text[k * n + s - 1:k * n + s - 1 + w].strip()
             for k in range(len(data) // n)]
    if sorted(found) != sorted(FTE_CONVENTIONS):
        raise Invalid("conventions %r, expected FAA, KERBY and SCS" % found)
    return result


def check_diameters(data, expected):
    text = decode(data)
    if "\r" in text or "\n" in text:
        raise Invalid("contains line ends")
    if len(data) % 6:
        raise Invalid("%d bytes is not a whole number of 6-byte records" % len(data))
    values = []
    for k in range(len(data) // 6):
        rec = text[6 * k:6 * k + 6]
        if rec != rec.strip().ljust(6):
            raise Invalid("record %d %r is not left-aligned" % (k + 1, rec))
        values.append(parse_number(rec, "record %d" % (k + 1)))
    if values != [float(v) for v in expected]:
        raise Invalid("differs from the program's built-in list")
    return "%d records of 6" % len(values)


def check_single_line(expected_lines):
    def check(data):
        lines = lines_of(data)
        if lines != expected_lines:
            raise Invalid("content %r, expected %r" % (lines, expected_lines))
        return "%d line(s)" % len(lines)
    return check


def check_pistas(data):
    lines = lines_of(data)
    if len(lines) % 2:
        raise Invalid("odd number of lines: a title without its text")
    for n, line in enumerate(lines, 1):
        if not line.strip():
            raise Invalid("line %d empty" % n)
    return "%d tips" % (len(lines) // 2)


VALIDATORS = {
    "TABRELH.DAT": check_single_line(["0"]),
    "REL_HDCS.DAT": check_rel_hdcs,
    "REL_HDC2.DAT": check_rel_hdc2,
    "DCOMERC.DAT": lambda d: check_diameters(d, DIAMETERS_IN),
    "DCOMERCM.DAT": lambda d: check_diameters(d, DIAMETERS_MM),
    "CIMPERM.DAT": lambda d: check_unit_interval(d, LAYOUT_CIMPERM),
    "HMIN.DAT": lambda d: check_fixed(d, LAYOUT_SINGLE),
    "VMAX.DAT": lambda d: check_fixed(d, LAYOUT_SINGLE),
    "FTE.DAT": check_fte,
    "CRETARDO.DAT": lambda d: check_unit_interval(d, LAYOUT_SINGLE),
    "KAVS.DAT": lambda d: check_fixed(d, LAYOUT_SINGLE),
    "MANNING.DAT": lambda d: check_unit_interval(d, LAYOUT_SINGLE),
    "RETORNO.DAT": lambda d: check_unit_interval(d, LAYOUT_RANGE),
    "INDUST.DAT": lambda d: check_fixed(d, LAYOUT_RANGE),
    "COMERCIA.DAT": lambda d: check_fixed(d, LAYOUT_RANGE),
    "INSTITUC.DAT": lambda d: check_fixed(d, LAYOUT_RANGE),
    "CI.DAT": lambda d: check_fixed(d, LAYOUT_RANGE),
    "ERRADAS.DAT": lambda d: check_fixed(d, LAYOUT_SINGLE),
    "PISTAS.DAT": check_pistas,
    "PROGRAMA.DAT": check_single_line(["www.cauzal.example",
                                       "soporte@cauzal.example"]),
    "EXPORDDE.DAT": check_single_line(["-1"]),
}


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def run_check(folder, files, verbose):
    passed = failed = 0
    for name, expected in files:
        path = os.path.join(folder, name)
        try:
            try:
                with open(path, "rb") as fh:
                    shipped = fh.read()
            except OSError as e:
                raise Invalid("cannot read: %s" % e.strerror)
            summary = VALIDATORS[name](shipped)
            if shipped != expected:
                raise Invalid("differs from the generated file (%d bytes, expected %d; "
                              "first difference at byte %d); "
                              "regenerate with --write"
                              % (len(shipped), len(expected),
                                 first_difference(shipped, expected)))
        except Invalid as e:
            failed += 1
            print("FAIL %s: %s" % (name, e))
        else:
            passed += 1
            if verbose:
                print("ok   %-13s %6d bytes  %s" % (name, len(shipped), summary))
    print("%d passed, %d failed" % (passed, failed))
    return failed == 0


def run_write(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, data in files:
        # Validate what is about to ship; a table edit that breaks a layout
        # stops here instead of producing a file the program misreads.
        try:
            VALIDATORS[name](data)
        except Invalid as e:
            print("FAIL %s: %s" % (name, e))
            return False
        with open(os.path.join(folder, name), "wb") as fh:
            fh.write(data)
        print("wrote %-13s %6d bytes" % (name, len(data)))
    return True


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", metavar="DIR")
    mode.add_argument("--check", metavar="DIR")
    parser.add_argument("-v", "--verbose", action="store_true",
                        help="with --check, one line per file that passes")
    args = parser.parse_args(argv)
    try:
        files = build_all()
    except (ValueError, UnicodeEncodeError) as e:
        print("FAIL generating: %s" % e)
        return 1
    if args.write:
        return 0 if run_write(args.write, files) else 1
    return 0 if run_check(args.check, files, args.verbose) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
