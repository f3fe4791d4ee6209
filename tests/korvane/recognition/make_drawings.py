#!/usr/bin/python3
"""Writes the drawings of the recognition tests (run it again after changing a drawing).

Every entity is placed so that each search window holds exactly what the test expects: the
texts of a leader lie between the upper-right corner of the circle (or the top attribute of a
block) and the far end of the leader line, and nothing of a neighbour comes near.
"""
import os

import ezdxf

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drawings")


def text(msp, s, x, y, h=1.0):
    msp.add_text(s, dxfattribs={"height": h, "insert": (x, y)})


def bubble(msp, cx, cy, marks, leader, r=5.0):
    """A circle with its mark texts inside and, when leader is not None, a line to the right
    with the leader texts above it: leader is a list of texts placed left to right."""
    msp.add_circle((cx, cy), r)
    for i, m in enumerate(marks):
        text(msp, m, cx - 3 + 2.5 * i, cy - 1, 1.5)
    if leader is None:
        return
    msp.add_line((cx + r, cy), (cx + 40, cy))
    for i, s in enumerate(leader):
        text(msp, s, cx + 8 + 8 * i, cy + 1)


def bubbles():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    bubble(msp, 0, 0, ["A1"], ["H13", "L=1,250", "N=12"])
    # The diameter further left wins although it comes later; L=5.4 is millimetres.
    msp.add_circle((0, 50), 5)
    text(msp, "B1", -3, 49, 1.5)
    text(msp, "-2", 0.5, 49, 1.5)
    msp.add_line((5, 50), (40, 50))
    text(msp, "D10", 20, 51)
    text(msp, "D13", 10, 51)
    text(msp, "L=5.4", 26, 51)
    text(msp, "N=3", 34, 51)
    bubble(msp, 0, 100, ["C1"], None)                       # no leader line
    bubble(msp, 0, 150, ["E1"], ["L=2.000", "N=4"])         # no diameter on the leader
    bubble(msp, 100, 0, ["A1"], ["H13", "L=1,250", "N=8"])  # merges into the first row
    # Multi-line texts and loose lines are passed over.
    msp.add_mtext("A9:D13,L=1200(2EA)", dxfattribs={"insert": (100, 100), "char_height": 1})
    msp.add_line((100, 150), (120, 160))
    doc.saveas(os.path.join(HERE, "bubbles.dxf"))


def block_def(doc, name, tags):
    blk = doc.blocks.new(name)
    for i, tag in enumerate(tags):
        blk.add_attdef(tag, (0, -2 * i), dxfattribs={"height": 1})
    return blk


def insert(msp, name, x, y, attribs, step=2.0):
    """attribs: (tag, text) pairs, stacked downwards from y + step * (n - 1) to y."""
    ref = msp.add_blockref(name, (x, y))
    n = len(attribs)
    for i, (tag, value) in enumerate(attribs):
        ref.add_attrib(tag, value, (x, y + step * (n - 1 - i)), dxfattribs={"height": 1})
    return ref


def leader(msp, x, y, texts, length=30):
    msp.add_line((x + 1, y), (x + length, y))
    for i, s in enumerate(texts):
        text(msp, s, x + 10 + 8 * i, y + 0.25, 1)


def blocks():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for name in ["TESCA", "MORDA", "PELVIK", "BARE"]:
        doc.blocks.new(name)
    # TESCA: mark and diameter in the block, length and count on the leader; H13 is ignored.
    insert(msp, "TESCA", 0, 0, [("RB_NO", "A3"), ("RB_DIA", "D16")])
    leader(msp, 0, 0, ["L=1,250", "N=8", "H13"])
    # TESCA without RB_DIA: incomplete, its leader pair is taken back.
    insert(msp, "TESCA", 0, 50, [("RB_NO", "A4"), ("RB_MEMO", "x")])
    leader(msp, 0, 50, ["L=1,250", "N=8"])
    # TESCA without a leader: the no-line warning, then an empty record (no error line).
    insert(msp, "TESCA", 0, 100, [("RB_NO", "A5"), ("RB_DIA", "D13")])
    # MORDA with a leader: the leader's L and N replace the attributes, with a note line.
    insert(msp, "MORDA", 0, 200, [("RB_TYP", "M"), ("RB_NO", "M1"), ("RB_DIA", "D19"),
                                  ("RB_TLEN", "12500"), ("RB_EA", "6")])
    leader(msp, 0, 200, ["L=3,000", "N=10"], 40)
    # MORDA without a leader and without RB_EA: the no-line warning, then its error line.
    insert(msp, "MORDA", 0, 300, [("RB_TYP", "M"), ("RB_NO", "M2"), ("RB_DIA", "D22"),
                                  ("RB_TLEN", "12500")])
    # MORDA without a leader, complete from its attributes.
    insert(msp, "MORDA", 0, 350, [("RB_TYP", "M"), ("RB_NO", "M3"), ("RB_DIA", "D10"),
                                  ("RB_TLEN", "900"), ("RB_EA", "2")])
    # PELVIK: slots in iteration order, "-" texts joined to the mark.
    insert(msp, "PELVIK", 0, 400, [("P1", "A1"), ("P2", "-2"), ("P3", "D13"), ("P4", "3.50"),
                                   ("P5", "4")])
    insert(msp, "PELVIK", 0, 450, [("P1", "B1"), ("P2", "D10"), ("P3", "2.00"), ("P4", "5"),
                                   ("P5", "EXTRA")])
    insert(msp, "PELVIK", 0, 500, [("P1", "-2"), ("P2", "A1"), ("P3", "1.00"), ("P4", "3")])
    # An empty RB_TYP and a lower-case rb_no make no MORDA or TESCA block.
    insert(msp, "PELVIK", 0, 550, [("RB_TYP", ""), ("rb_no", "Z1"), ("P3", "D25"),
                                   ("P4", "1.00")])
    # A block without attributes: every field empty, passed over without a line.
    msp.add_blockref("BARE", (0, 600))
    doc.saveas(os.path.join(HERE, "blocks.dxf"))


def texts():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    lines = [
        "a1 : hd13, l=1200 (10ea)",
        "A1:D13,L=1234(2EA)",
        "A1:D13,L=1234(3EA)",
        "A1: D13 L=1200(10EA)",
        "BEAM1: D13, L=1200(10EA)",
        "A1: D13, L=(10EA)",
        "A1: SD13, L=1200(10EA)",
        "C1: H22, L=2500( 7 EA)",
        "철근1: d10, l=900(4ea)",
    ]
    for i, s in enumerate(lines):
        text(msp, s, 0, -5 * i, 1)
    msp.add_mtext("B1:D10,L=1000(1EA)", dxfattribs={"insert": (0, 50), "char_height": 1})
    msp.add_circle((50, 50), 5)
    doc.saveas(os.path.join(HERE, "texts.dxf"))


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    bubbles()
    blocks()
    texts()
