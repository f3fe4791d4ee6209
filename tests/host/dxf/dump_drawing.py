# Prints what an independent reader sees in a drawing: the audit result, then one line per
# model-space entity (sorted), so a test can compare it: python3 dump_drawing.py FILE
import sys

import ezdxf


def p(v):
    return "%g,%g" % (round(v[0], 6), round(v[1], 6))


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT", len(auditor.errors))
for e in auditor.errors:
    print("ERROR", e.message)
print("VERSION", doc.dxfversion, doc.encoding)
lines = []
for e in doc.modelspace():
    t = e.dxftype()
    head = f"{t} {e.dxf.layer} {e.dxf.get('color', 256)}"
    if t == "LINE":
        lines.append(f"{head} {p(e.dxf.start)} {p(e.dxf.end)}")
    elif t == "CIRCLE":
        lines.append(f"{head} {p(e.dxf.center)} {e.dxf.radius:g}")
    elif t == "TEXT":
        lines.append(f"{head} {p(e.dxf.insert)} {p(e.dxf.get('align_point', (0, 0)))} {e.dxf.get('halign', 0)} {e.dxf.height:g} {e.dxf.get('rotation', 0):g} {e.dxf.text}")
    elif t == "POLYLINE":
        pts = " ".join(p(v.dxf.location) for v in e.vertices)
        lines.append(f"{head} closed={int(e.is_closed)} {pts}")
    elif t == "INSERT":
        attribs = " ".join(f"{a.dxf.tag}={a.dxf.text}" for a in e.attribs)
        lines.append(f"{head} {e.dxf.name} {p(e.dxf.insert)} {attribs}")
    else:
        lines.append(head)
for line in sorted(lines):
    print(line)
root = doc.rootdict
if "XRECLIST" in root:
    print("XRECLIST", [tuple(v) if not isinstance(v, tuple) else v for v in root["XRECLIST"].tags])
