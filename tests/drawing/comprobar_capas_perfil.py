"""The grade and energy lines of a profile's DXF, read by a real DXF reader: recovered
without errors, each on its own layer as polylines with the vertex counts given, and the
legend's texts on the same layers.

Usage: comprobar_capas_perfil.py DXF PIEZOMETRICA ENERGIA
PIEZOMETRICA and ENERGIA are the vertex counts of the polylines of each layer in the order
written, separated by commas ("30,2").
Exit code 77 (skipped) when the reader module is missing.
"""
import sys

try:
    from ezdxf import recover
except ImportError:
    print("ezdxf no está instalado: prueba omitida")
    sys.exit(77)

ruta = sys.argv[1]
esperado = {
    "PIEZOMETRICA": [int(n) for n in sys.argv[2].split(",")],
    "ENERGIA": [int(n) for n in sys.argv[3].split(",")],
}
doc, auditor = recover.readfile(ruta)
errores = [str(e) for e in auditor.errors]
assert not errores, errores
msp = doc.modelspace()
for capa, vertices in esperado.items():
    polilineas = msp.query('POLYLINE[layer=="%s"]' % capa)
    hallados = [len(p.vertices) for p in polilineas]
    assert hallados == vertices, (capa, hallados, vertices)
    for p in polilineas:
        assert not p.is_closed, capa
        assert p.dxf.color != 256, capa  # a colour of its own: the file has no layer table
    textos = [t.dxf.text for t in msp.query('TEXT[layer=="%s"]' % capa)]
    assert textos, capa
# The drawing of before keeps its layers.
otras = set(e.dxf.layer for e in msp if e.dxftype() != "POLYLINE" and e.dxf.layer not in esperado)
assert otras <= {"0", "1"}, otras
print("correcto:", {c: v for c, v in esperado.items()})
