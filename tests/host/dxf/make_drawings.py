# Makes the test drawings with ezdxf, an independent reader and writer: python3 make_drawings.py DIR
import sys

import ezdxf

out = sys.argv[1]


def blocks_with_attributes(doc):
    blk = doc.blocks.new(name="MARK")
    blk.add_circle((0, 0), radius=2)
    blk.add_attdef("RB_NO", (-1, 0.5), dxfattribs={"height": 0.5})
    blk.add_attdef("RB_DIA", (-1, -1), dxfattribs={"height": 0.5})
    return blk


def fill(doc, korean):
    doc.layers.add("CS-TBL1", color=3)
    doc.layers.add("TEXT", color=5)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "CS-TBL1"})
    msp.add_line((1, 1), (2, 2), dxfattribs={"color": 1})
    msp.add_circle((5, 5), 2.5, dxfattribs={"layer": "TEXT"})
    msp.add_text("A1:D13,L=1200(2EA)", dxfattribs={"height": 2.5, "insert": (20, 0), "layer": "TEXT"})
    t = msp.add_text("D13" if not korean else "철근 D13", dxfattribs={"height": 1.5, "rotation": 30})
    t.set_pos((30, 10), align="MIDDLE_CENTER")
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    blocks_with_attributes(doc)
    ref = msp.add_blockref("MARK", (50, 50))
    ref.add_attrib("RB_NO", "A3", (49, 50.5), dxfattribs={"height": 0.5})
    ref.add_attrib("RB_DIA", "D16", (49, 49), dxfattribs={"height": 0.5})


# R12: the oldest version read.
doc = ezdxf.new("R12")
fill(doc, False)
doc.saveas(f"{out}/r12.dxf")

# R2000 with Korean texts in the code page ANSI_949.
doc = ezdxf.new("R2000")
doc.encoding = "cp949"  # written as $DWGCODEPAGE ANSI_949
fill(doc, True)
doc.modelspace().add_text("수량 합계", dxfattribs={"height": 2, "insert": (0, -10)})
doc.saveas(f"{out}/r2000_korean.dxf", encoding="cp949")

# R2018 (UTF-8) with everything the database does not model next to what it does.
doc = ezdxf.new("R2018", setup=True)
fill(doc, True)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], close=True)
msp.add_mtext("여러 줄\\P텍스트", dxfattribs={"char_height": 2, "insert": (0, 40)})
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (3, 0), (3, 3)], is_closed=True)
dim = msp.add_linear_dim(base=(0, 20), p1=(0, 15), p2=(10, 15))
dim.render()
xrec = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
xrec.reset([(1, "스케일"), (40, 1.0), (70, 3), (40, 250.0), (90, 7)])
doc.rootdict["XRECLIST"] = xrec
doc.saveas(f"{out}/r2018.dxf")
