#!/usr/bin/python3
"""Writes the small drawings that the plot's and the view's tests draw: one per kind of entity
(tests/host/plot/fixtures/*.dxf), each as a CAD program would save it.

Run it with Debian's python3 and its ezdxf; the output is the same on every run.

    /usr/bin/python3 tools/make_fixtures.py [OUTPUT_FOLDER]
"""
import math
import os
import sys

import ezdxf

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUTPUT = os.path.join(ROOT, "tests", "host", "plot", "fixtures")


def drawing():
    doc = ezdxf.new("R2018", setup=["linetypes"])
    doc.header["$HANDSEED"] = "FFFF"
    return doc, doc.modelspace()


def arc():
    doc, msp = drawing()
    msp.add_arc((10, 10), 5, 0, 90)  # a rebar hook's quarter turn
    msp.add_arc((30, 10), 5, 270, 90)  # through angle 0
    return doc


def ellipse():
    doc, msp = drawing()
    msp.add_ellipse((10, 10), major_axis=(8, 0), ratio=0.5)
    msp.add_ellipse((30, 10), major_axis=(0, 6), ratio=0.5, start_param=0, end_param=math.pi)
    return doc


def spline():
    doc, msp = drawing()
    msp.add_open_spline([(0, 0), (10, 20), (20, -10), (30, 10), (40, 0)], degree=3)
    return doc


def hatch_solid():
    doc, msp = drawing()
    h = msp.add_hatch()
    h.dxf.color = 1
    h.paths.add_polyline_path([(0, 0), (40, 0), (40, 20), (0, 20)], is_closed=True)
    h.paths.add_polyline_path([(10, 5), (20, 5), (20, 15), (10, 15)], is_closed=True)
    return doc


def hatch_pattern():
    doc, msp = drawing()
    h = msp.add_hatch()
    h.set_pattern_fill("ANSI31", color=3, scale=1)
    path = h.paths.add_edge_path()
    path.add_line((0, 0), (30, 0))
    path.add_line((30, 0), (30, 20))
    path.add_arc((20, 20), 10, 0, 180)
    path.add_line((10, 20), (0, 20))
    path.add_line((0, 20), (0, 0))
    return doc


def solid():
    doc, msp = drawing()
    msp.add_solid([(0, 0), (20, 0), (0, 10), (20, 10)], dxfattribs={"color": 5})
    return doc


def point():
    doc, msp = drawing()
    msp.add_point((5, 5))
    msp.add_point((25, 15))
    msp.add_line((0, 0), (30, 20))
    return doc


def bulge():
    doc, msp = drawing()
    # A U-bar: two legs and a half turn, as a light-weight and as an old-style polyline.
    msp.add_lwpolyline([(0, 20, 0, 0, 0), (0, 0, 0, 0, 1), (10, 0, 0, 0, 0), (10, 20, 0, 0, 0)],
                       format="xyseb")
    msp.add_polyline2d([(20, 20), (20, 0), (30, 0), (30, 20)])
    pl = msp.query("POLYLINE")[0]
    pl.vertices[1].dxf.bulge = 1
    return doc


def dimension():
    doc, msp = drawing()
    msp.add_line((0, 0), (30, 0))
    dim = msp.add_linear_dim(base=(0, 8), p1=(0, 0), p2=(30, 0), dimstyle="EZDXF")
    dim.render()
    return doc


def linetypes():
    doc, msp = drawing()
    doc.header["$LTSCALE"] = 2
    doc.layers.add("DASHDOT-LINES", color=2, linetype="DASHDOT")
    msp.add_line((0, 0), (100, 0))  # continuous
    msp.add_line((0, 10), (100, 10), dxfattribs={"linetype": "DASHED"})
    msp.add_line((0, 20), (100, 20), dxfattribs={"linetype": "DASHED", "ltscale": 0.5})
    msp.add_line((0, 30), (100, 30), dxfattribs={"layer": "DASHDOT-LINES"})  # BYLAYER
    block = doc.blocks.new("DASHES")
    block.add_line((0, 0), (100, 0), dxfattribs={"linetype": "BYBLOCK"})
    msp.add_blockref("DASHES", (0, 40), dxfattribs={"linetype": "CENTER"})
    return doc


def text_codes():
    doc, msp = drawing()
    msp.add_text("%%c13", dxfattribs={"height": 2.5}).set_placement((0, 0))
    msp.add_text("45%%d %%p0.5 100%%%", dxfattribs={"height": 2.5}).set_placement((0, 5))
    msp.add_mtext("{\\fArial|b0|i0|c0|p34;Rebar}\\PD13 \\H1.2x;@200",
                  dxfattribs={"char_height": 2.5, "insert": (0, 20)})
    return doc


def layers():
    doc, msp = drawing()
    doc.layers.add("SHOWN", color=1)
    doc.layers.add("OFF", color=2).off()
    doc.layers.add("FROZEN", color=3).freeze()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "SHOWN"})
    msp.add_circle((20, 0), 3, dxfattribs={"layer": "OFF"})
    msp.add_text("FROZEN TEXT", dxfattribs={"layer": "FROZEN", "height": 2}).set_placement((0, 5))
    msp.add_arc((40, 0), 3, 0, 180, dxfattribs={"layer": "FROZEN"})
    block = doc.blocks.new("PART")
    block.add_line((0, 0), (5, 5))  # layer 0: shown as the reference's layer
    block.add_line((0, 5), (5, 0), dxfattribs={"layer": "SHOWN"})
    msp.add_blockref("PART", (50, 0), dxfattribs={"layer": "OFF"})
    msp.add_blockref("PART", (60, 0), dxfattribs={"layer": "FROZEN"})
    return doc


def texts():
    """Texts whose boxes the window and the plot must agree on."""
    doc, msp = drawing()
    msp.add_text("D13 L=6,450", dxfattribs={"height": 2.5}).set_placement((0, 0))
    msp.add_text("WIDE", dxfattribs={"height": 2.5, "width": 2}).set_placement((0, 10))
    msp.add_text("TURNED", dxfattribs={"height": 2.5, "rotation": 30}).set_placement((40, 0))
    msp.add_text("철근 상세", dxfattribs={"height": 3}).set_placement((0, 20))
    msp.add_text("%%c22", dxfattribs={"height": 2.5}).set_placement(
        (60, 20), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    block = doc.blocks.new("MARK")
    block.add_circle((0, 0), 2)
    block.add_attdef("RB_NO", (-1, -0.5), dxfattribs={"height": 1})
    ref = msp.add_blockref("MARK", (30, 30), dxfattribs={"xscale": 3, "yscale": 1.5,
                                                          "rotation": 20})
    ref.add_auto_attribs({"RB_NO": "A1"})
    return doc


FIXTURES = [arc, ellipse, spline, hatch_solid, hatch_pattern, solid, point, bulge, dimension,
            linetypes, text_codes, layers, texts]


def main():
    # Fixed dates and identities, so the files do not change from one run to the next.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    os.makedirs(out, exist_ok=True)
    for make in FIXTURES:
        make().saveas(os.path.join(out, make.__name__ + ".dxf"))


if __name__ == "__main__":
    # ezdxf writes some tables from sets; a fixed hash seed keeps their order.
    if os.environ.get("PYTHONHASHSEED") != "0":
        os.execve(sys.executable, [sys.executable] + sys.argv, dict(os.environ, PYTHONHASHSEED="0"))
    main()
