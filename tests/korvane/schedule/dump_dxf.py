#!/usr/bin/python3
"""Reads a drawing with ezdxf and prints its model space in the schedule tests' dump form.

    dump_dxf.py DRAWING.dxf

One line per entity, in drawing order: LINE, TEXT and RECT (a closed 2D polyline of four
vertices) with layer, colour index, points, and for texts height, rotation, horizontal mode
and the text in double quotes. Anything else is printed as OTHER with its type.
"""
import sys

import ezdxf


def num(value):
    return repr(float(value))


def dump(entity):
    kind = entity.dxftype()
    head = f"{entity.dxf.layer} {entity.dxf.color}"
    if kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        return f"LINE {head} {num(s.x)} {num(s.y)} {num(e.x)} {num(e.y)}"
    if kind == "TEXT":
        p = entity.dxf.insert
        extra = ""
        if entity.dxf.halign and entity.dxf.hasattr("align_point"):
            a = entity.dxf.align_point
            if (a.x, a.y) != (p.x, p.y):
                extra = " ALIGNMENT-ELSEWHERE"
        return (f"TEXT {head} {num(p.x)} {num(p.y)} h {num(entity.dxf.height)} "
                f"r {num(entity.dxf.rotation)} m {entity.dxf.halign}{extra} \"{entity.dxf.text}\"")
    if kind == "POLYLINE":
        v = [vertex.dxf.location for vertex in entity.vertices]
        extra = "" if entity.is_closed else " OPEN"
        if len(v) != 4:
            return f"RECT {head} VERTICES={len(v)}{extra}"
        return f"RECT {head} {num(v[0].x)} {num(v[0].y)} {num(v[2].x)} {num(v[2].y)}{extra}"
    return f"OTHER {kind}"


def main(path):
    doc = ezdxf.readfile(path)
    for entity in doc.modelspace():
        print(dump(entity))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
