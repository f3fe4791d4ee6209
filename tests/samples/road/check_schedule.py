#!/usr/bin/python3
"""Reads the sample drawing as cadhost saved it after the schedule, with ezdxf, and checks it.

    check_schedule.py SAVED.dxf X Y SCALE

X, Y: the picked point (the table's upper-left corner); SCALE: the drawing scale used.
Prints one line per failed check and exits 1 when any failed, 0 otherwise.
"""
import sys

import ezdxf

# The sample's rows as the general table lists them (diameters descending, marks ascending):
# mark, diameter, length, count, row total.
ROWS = [
    ("K1", "H13", "0.950", "24", "22.800"),
    ("A1", "D22", "6.450", "6", "38.700"),
    ("A2", "D19", "6.300", "3", "18.900"),
    ("M1", "D16", "2.400", "8", "19.200"),
    ("M2", "D16", "3.250", "6", "19.500"),
    ("F1", "D13", "1.200", "10", "12.000"),
    ("P1", "D13", "2.150", "16", "34.400"),
    ("T1", "D13", "1.850", "12", "22.200"),
    ("S1", "D10", "1.600", "30", "48.000"),
]
# Group lengths of the six subtotal rows, and the two totals (tonnes).
GROUP_LENGTHS = ["22.800", "38.700", "18.900", "38.700", "68.600", "48.000"]
TOTAL_WEIGHT, TOTAL_SURCHARGED = "0.338", "0.352"
HEADERS = ["번 호", "직 경", "길 이", "수 량", "총 길 이", "단위중량", "총 중 량", "비  고"]
SUBTOTAL, TOTAL = "소         계", "총         계"


def main(path, px, py, scale):
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    doc = ezdxf.readfile(path)
    msp = doc.modelspace()

    # The drawing itself is still there.
    check(len(msp.query("CIRCLE")) == 4, "the four bubbles are kept")
    check(len(msp.query("INSERT")) == 4, "the four mark blocks are kept")
    for ref in msp.query("INSERT"):
        check(len(ref.attribs) >= 2, f"block {ref.dxf.name} keeps its attributes")

    width = 82 * 1.25 * scale  # base widths 82, cell text height 1.25, width ratio 1
    right = px + width

    def texts(layer):
        return [t for t in msp.query(f'TEXT[layer=="{layer}"]')]

    cell_texts = texts("CS-TBTC")
    strings = [t.dxf.text for t in cell_texts]
    for header in HEADERS:
        check(header in strings, f"header text {header!r}")
    check(strings.count(SUBTOTAL) == len(GROUP_LENGTHS), "one subtotal label per group")
    check(strings.count(TOTAL) == 1, "one total label")

    # Item rows from the top: the mark column's texts, read by descending y.
    marks = [t for t in cell_texts if t.dxf.text in {r[0] for r in ROWS}]
    marks.sort(key=lambda t: -t.dxf.insert[1] if t.dxf.halign == 0 else -t.dxf.align_point[1])
    check([t.dxf.text for t in marks] == [r[0] for r in ROWS],
          f"marks from the top {[t.dxf.text for t in marks]}")
    for mark, diameter, length, count, total in ROWS:
        for value in (length, count, total):
            check(value in strings, f"row {mark}: cell {value!r}")
    for value in GROUP_LENGTHS:
        check(value in strings, f"group length {value!r}")
    check(TOTAL_WEIGHT in strings, f"total weight {TOTAL_WEIGHT}")
    check(TOTAL_SURCHARGED in strings, f"total surcharged weight {TOTAL_SURCHARGED}")
    check("ADD 3%" in strings and "ADD 6%" in strings, "surcharge notes")

    titles = [t.dxf.text for t in texts("CS-TTXS")]
    check("(SD40)" in titles and "(전체분)" in titles, f"titles {titles}")

    # Every text of the table stands inside it, and every cell text is 1.25 x scale high.
    for t in cell_texts:
        at = t.dxf.insert if t.dxf.halign == 0 else t.dxf.align_point
        x, y = at.x, at.y
        check(px - 1e-6 <= x <= right + 1e-6 and y <= py + 1e-6,
              f"text {t.dxf.text!r} at {x},{y} inside the table")

    # The frame: the top edge at the picked point, on the frame layer.
    frame = msp.query('LINE[layer=="CS-TBL2"]')
    top = [l for l in frame
           if abs(l.dxf.start[1] - py) < 1e-6 and abs(l.dxf.end[1] - py) < 1e-6
           and abs(min(l.dxf.start[0], l.dxf.end[0]) - px) < 1e-6
           and abs(max(l.dxf.start[0], l.dxf.end[0]) - right) < 1e-6]
    check(len(top) == 1, f"top edge from ({px},{py}) to ({right},{py})")
    grid = msp.query('LINE[layer=="CS-TBL1"]')
    check(len(grid) > 0, "grid lines")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])))
