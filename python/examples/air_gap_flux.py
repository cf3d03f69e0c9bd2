#!/usr/bin/env python3
"""The flux through the air gap of an iron core as the gap widens.

A square C-shaped core of iron (permeability 999), 60 mm across with limbs
10 mm wide, carries a coil on its left limb; its right limb is cut by an air
gap g millimetres wide. A magnetic circuit says that the gap's reluctance,
g / (mu0 w) per metre of depth, is nearly all there is, so the flux per metre
through the limb's width is

    Phi = mu0 N I w / (g + l / mu_r)

with l the core's mean path (200 mm) and N I the coil's ampere-turns.
Korvane's flux across the gap is printed and plotted against it, into the PNG
named by the first argument (air_gap_flux.png if none). As the gap widens
more of the flux bulges out around it (fringing), so the flux through the
limb's own width falls a little below the simple formula, while the flux
across a line three times as wide stays above it.

Run it from a build:  PYTHONPATH=build/python python3 python/examples/air_gap_flux.py
It exits with status 1 when the flux does not fall as the gap widens, lies
more than 15 % off the formula, or across the wider line does not stay above
it.
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import korvane  # noqa: E402

MU0 = 1.25663706212e-6  # T m / A
CELL = 6                # pixels a cell; 100 cells on 606 pixels
IRON = 999
GAPS_MM = [2, 4, 6, 8, 10, 12, 16, 20]
LIMB_M = 0.010          # the limbs' width
MEAN_PATH_M = 0.200     # round the core through the middle of its limbs
TOLERANCE = 0.15


def centre(cell):
    """The centre of a cell in drawing pixels: an object whose corners lie on
    cell centres covers exactly the cells from one to the other."""
    return CELL * cell + CELL / 2


def cells(c0, r0, c1, r1):
    """Cells c0..c1 across and r0..r1 down as four corners, the top edge first."""
    return [(centre(c0), centre(r0)), (centre(c1), centre(r0)), (centre(c1), centre(r1)), (centre(c0), centre(r1))]


def core_with_gap(gap):
    """The core, 1 mm cells (a 100 mm mesh), with a gap of `gap` cells centred
    on the mesh's middle row."""
    model = korvane.Model(mesh=100, drawing_side=CELL * 101)
    model.title = f"C-core, {gap} mm air gap"
    model.add_coil(cells(20, 30, 29, 69), IRON, 50)       # the left limb, North at the top
    model.add_rect_domain(cells(20, 20, 79, 29), IRON)     # the top
    model.add_rect_domain(cells(20, 70, 79, 79), IRON)     # the bottom
    model.add_rect_domain(cells(70, 30, 79, 49 - gap // 2), IRON)
    model.add_rect_domain(cells(70, 50 + gap // 2, 79, 69), IRON)
    return model


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "air_gap_flux.png"
    middle = CELL * 50  # the edge between rows 49 and 50, the middle of every gap
    print(f"{'gap (mm)':>8} {'through the limb (Wb/m)':>24} {'circuit (Wb/m)':>15} {'ratio':>6}"
          f" {'3 limbs wide (Wb/m)':>20}")
    through, wide, circuit = [], [], []
    for gap in GAPS_MM:
        field = core_with_gap(gap).solve()
        ampere_turns = next(s["current_a"] for s in field.sources() if s["object"] == "Coil:1")
        through.append(abs(field.flux((CELL * 70, middle), (CELL * 80, middle))))
        wide.append(abs(field.flux((CELL * 60, middle), (CELL * 90, middle))))
        circuit.append(MU0 * ampere_turns * LIMB_M / (gap / 1000 + MEAN_PATH_M / IRON))
        print(f"{gap:>8} {through[-1]:>24.5g} {circuit[-1]:>15.5g} {through[-1] / circuit[-1]:>6.3f}"
              f" {wide[-1]:>20.5g}")

    ok = all(a > b for a, b in zip(through, through[1:]))
    ok = ok and all(abs(t / c - 1) <= TOLERANCE for t, c in zip(through, circuit))
    ok = ok and all(w > c for w, c in zip(wide, circuit))

    curve = [GAPS_MM[0] * 0.8 + i * (GAPS_MM[-1] * 1.05 - GAPS_MM[0] * 0.8) / 200 for i in range(201)]
    figure, axes = plt.subplots(figsize=(6, 4))
    axes.plot(curve, [MU0 * ampere_turns * LIMB_M / (g / 1000 + MEAN_PATH_M / IRON) for g in curve], "-",
              label=r"$\mu_0 N I w / (g + l/\mu_r)$")
    axes.plot(GAPS_MM, through, "o", label="Korvane, through the limb")
    axes.plot(GAPS_MM, wide, "s", label="Korvane, three limbs wide")
    axes.set_xlabel("air gap g (mm)")
    axes.set_ylabel("flux per metre of depth (Wb/m)")
    axes.set_title(f"C-core with an air gap, {ampere_turns:.0f} ampere-turns")
    axes.legend()
    figure.tight_layout()
    figure.savefig(output, dpi=100)
    print(f"plot written to {output}")
    if not ok:
        print(f"the flux does not fall with the gap, lies more than {TOLERANCE:.0%} off the circuit's, or "
              "across the wider line falls below it", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
