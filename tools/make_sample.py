#!/usr/bin/python3
"""Writes samples/beam-g1.dxf, the bundled sample drawing: a concrete beam detailed with rebar marks.

The drawing is in millimetres at 1:50. It holds every kind of mark that Korvane reads:
circle bubbles with a leader carrying the diameter, length and count texts; mark blocks of the
three attribute families (MORDA, TESCA, PELVIK), with and without a leader; and one-line texts.
Run it with Debian's python3 and its ezdxf; the output is the same on every run.

    /usr/bin/python3 tools/make_sample.py [OUTPUT.dxf]
"""
import math
import os
import sys

import ezdxf

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUTPUT = os.path.join(ROOT, "samples", "beam-g1.dxf")

BUBBLE_R = 250.0      # bubble radius: 10 mm on paper at 1:50
MARK_H = 150.0        # text height of a mark inside a bubble
LEADER_H = 125.0      # text height along a leader
ATT_H = 100.0         # attribute height of the mark blocks

# Circle bubbles: centre, mark, leader length, texts along the leader. The second A1 bubble
# repeats the first one's diameter and length, so recognition merges the two into one row.
BUBBLES = [
    ((800.0, 1500.0), "A2", 2300.0, ["D19", "L=6,300", "N=3"]),
    ((3800.0, 1500.0), "A1", 2300.0, ["D22", "L=6,450", "N=2"]),
    ((800.0, -700.0), "A1", 2300.0, ["D22", "L=6,450", "N=4"]),
    ((3800.0, -700.0), "S1", 2300.0, ["D10", "L=1,600", "N=30"]),
]

# Mark blocks: block name, insertion point, attributes in order, leader texts (None: no leader).
MARKS = [
    ("MORDA", (600.0, -1800.0),
     [("RB_TYP", "1"), ("RB_NO", "M1"), ("RB_DIA", "D16"), ("RB_TLEN", "2400"), ("RB_EA", "8")],
     None),
    ("MORDA", (600.0, -2600.0),
     [("RB_TYP", "1"), ("RB_NO", "M2"), ("RB_DIA", "D16"), ("RB_TLEN", "3000"), ("RB_EA", "4")],
     ["L=3,250", "N=6"]),
    ("TESCA", (3800.0, -1800.0), [("RB_NO", "T1"), ("RB_DIA", "D13")], ["L=1,850", "N=12"]),
    ("PELVIK", (3800.0, -2600.0),
     [("NO", "P1"), ("DIA", "D13"), ("LEN", "2.150"), ("EA", "16")], None),
]

# One-line rebar texts, lengths in millimetres.
ONE_LINE_TEXTS = [
    ((0.0, -3400.0), "F1: D13, L=1200(10EA)"),
    ((0.0, -3800.0), "K1: H13, L=950(24EA)"),
]

# Where each attribute of a mark block stands, relative to its insertion point (the right
# middle of its box, where a leader starts). RB_TYP is kept but not shown.
ATT_PLACES = {
    "RB_TYP": (-760.0, -120.0), "RB_NO": (-760.0, 20.0), "RB_DIA": (-360.0, 20.0),
    "RB_TLEN": (-760.0, -120.0), "RB_EA": (-360.0, -120.0),
    "NO": (-760.0, 20.0), "DIA": (-360.0, 20.0), "LEN": (-760.0, -120.0), "EA": (-360.0, -120.0),
}
TESCA_PLACES = {"RB_NO": (-760.0, 20.0), "RB_DIA": (-760.0, -120.0)}


def add_layers(doc):
    """The drawing's own layers, and those of the office template that schedules are drawn on."""
    for name, color in [("CONC", 7), ("REBAR", 1), ("MARK", 5), ("TITLE", 7),
                        ("CS-TBL1", 8), ("CS-TBL2", 5), ("CS-TBTC", 7), ("CS-TTXS", 7),
                        ("CX-TTXS", 7)]:
        doc.layers.add(name, color=color)


def add_mark_blocks(doc):
    """Three block definitions, one per family; each is a box left of its base point."""
    for name, tags in [("MORDA", ["RB_TYP", "RB_NO", "RB_DIA", "RB_TLEN", "RB_EA"]),
                       ("TESCA", ["RB_NO", "RB_DIA"]),
                       ("PELVIK", ["NO", "DIA", "LEN", "EA"])]:
        block = doc.blocks.new(name=name)
        block.add_lwpolyline([(-800, -150), (0, -150), (0, 150), (-800, 150)], close=True)
        block.add_line((-800, 0), (0, 0))
        places = TESCA_PLACES if name == "TESCA" else ATT_PLACES
        for tag in tags:
            flags = 1 if tag == "RB_TYP" else 0
            block.add_attdef(tag, insert=places[tag],
                             dxfattribs={"height": ATT_H, "flags": flags})


def add_beam(msp):
    """Elevation of beam G1 (300 x 600, clear span 6000) between two column stubs."""
    conc = {"layer": "CONC"}
    for a, b in [((0, 0), (6000, 0)), ((0, 600), (6000, 600)),
                 ((-400, -600), (-400, 1200)), ((0, -600), (0, 0)), ((0, 600), (0, 1200)),
                 ((6000, -600), (6000, 0)), ((6000, 600), (6000, 1200)),
                 ((6400, -600), (6400, 1200))]:
        msp.add_line(a, b, dxfattribs=conc)
    bar = {"layer": "REBAR"}
    # Bottom bars with their hooks, top bars, stirrups at 200.
    msp.add_line((-340, 60), (6340, 60), dxfattribs=bar)
    msp.add_line((-340, 60), (-340, 400), dxfattribs=bar)
    msp.add_line((6340, 60), (6340, 400), dxfattribs=bar)
    msp.add_line((-340, 540), (6340, 540), dxfattribs=bar)
    for i in range(30):
        x = 100 + 200 * i
        msp.add_line((x, 40), (x, 560), dxfattribs=bar)


def add_text(msp, at, text, height, layer="MARK"):
    msp.add_text(text, dxfattribs={"insert": at, "height": height, "layer": layer})


def add_bubble(msp, centre, mark, leader_length, texts):
    """A circle with its mark, and a leader that leaves it down-right with the texts on top."""
    cx, cy = centre
    msp.add_circle(centre, BUBBLE_R, dxfattribs={"layer": "MARK"})
    add_text(msp, (cx - 0.35 * MARK_H * len(mark), cy - MARK_H / 2), mark, MARK_H)
    start = (cx + BUBBLE_R * math.cos(math.radians(30)), cy - BUBBLE_R / 2)
    end = (cx + BUBBLE_R + leader_length, start[1])
    msp.add_line(start, end, dxfattribs={"layer": "MARK"})
    x = cx + BUBBLE_R + 100
    for text in texts:
        add_text(msp, (x, start[1] + 40), text, LEADER_H)
        x += 150 + LEADER_H * len(text)


def add_mark_block(msp, name, at, attribs, leader):
    px, py = at
    ref = msp.add_blockref(name, at, dxfattribs={"layer": "MARK"})
    places = TESCA_PLACES if name == "TESCA" else ATT_PLACES
    for tag, text in attribs:
        dx, dy = places[tag]
        flags = 1 if tag == "RB_TYP" else 0
        ref.add_attrib(tag, text, insert=(px + dx, py + dy),
                       dxfattribs={"height": ATT_H, "flags": flags, "layer": "MARK"})
    if leader:
        msp.add_line(at, (px + 2000, py), dxfattribs={"layer": "MARK"})
        x = px + 150
        for text in leader:
            add_text(msp, (x, py + 10), text, LEADER_H)
            x += 150 + LEADER_H * len(text)


def make(path):
    # Fixed dates and identities, so the file does not change from one run to the next.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    add_layers(doc)
    add_mark_blocks(doc)
    msp = doc.modelspace()
    add_text(msp, (-400, 2300), "G1 보 배근도 (300x600)  S=1/50", 250, layer="TITLE")
    add_beam(msp)
    for bubble in BUBBLES:
        add_bubble(msp, *bubble)
    for mark in MARKS:
        add_mark_block(msp, *mark)
    for at, text in ONE_LINE_TEXTS:
        add_text(msp, at, text, LEADER_H)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    doc.saveas(path)


if __name__ == "__main__":
    # ezdxf writes some tables from sets; a fixed hash seed keeps their order.
    if os.environ.get("PYTHONHASHSEED") != "0":
        os.execve(sys.executable, [sys.executable] + sys.argv, dict(os.environ, PYTHONHASHSEED="0"))
    make(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT)
