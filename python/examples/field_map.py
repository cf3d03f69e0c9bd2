#!/usr/bin/env python3
"""A field map of a bar magnet: Korvane's picture beside |B| along its axis.

A magnet 20 mm long and 8 mm wide lies in the middle of a 100 mm mesh, its
North pole on the right. field.render draws the flux-density map exactly as
the window does; field.flux_density gives the meter's |B| on every node of
the grid as a NumPy array, plotted here along the magnet's axis. Both go
into the PNG named by the first argument (field_map.png if none).

Run it from a build:  PYTHONPATH=build/python python3 python/examples/field_map.py
It checks what a compass would show and exits with status 1 when it does not
hold: inside the magnet B runs from S to N, beside it the flux returns the
other way, on the axis beyond either pole B points the same way with the same
size, and it weakens with distance.
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import korvane  # noqa: E402

CELL = 6  # pixels a cell; 100 cells of 1 mm on 606 pixels


def centre(cell):
    return CELL * cell + CELL / 2


def bar_magnet():
    model = korvane.Model(mesh=100, drawing_side=CELL * 101)
    model.title = "A bar magnet"
    left, right, top, bottom = centre(40), centre(59), centre(46), centre(53)
    # The first edge is the North pole: the right-hand end, drawn downwards.
    model.add_magnet([(right, top), (right, bottom), (left, bottom), (left, top)], 50)
    return model


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "field_map.png"
    field = bar_magnet().solve(mesh_width_mm=100)
    middle = CELL * 50  # where the centre lines cross

    checks = []
    bx, by = field.b(middle, middle)
    checks.append(("inside, B runs from S to N", bx > 0 and abs(by) < 0.01 * bx))
    bx_above, _ = field.b(middle, centre(35))
    checks.append(("beside the magnet the flux returns", bx_above < 0))
    beyond_n = [field.b(centre(59) + CELL * d, middle) for d in (2, 4, 8, 16, 32)]
    beyond_s = [field.b(centre(40) - CELL * d, middle) for d in (2, 4, 8, 16, 32)]
    checks.append(("beyond either pole B points the same way, as strong",
                   all(n[0] > 0 and abs(n[0] / s[0] - 1) < 0.01 for n, s in zip(beyond_n, beyond_s))))
    checks.append(("it weakens with distance", all(a[0] > b[0] for a, b in zip(beyond_n, beyond_n[1:]))))
    for what, holds in checks:
        print(f"{'yes' if holds else 'NO ':>3}  {what}")
    print(f"B at the centre {bx * 1e3:.3f} mT; beside the magnet {bx_above * 1e3:.3f} mT")

    picture = field.render(view="map", scale="viridis", log=True)
    # The meter's |B| on the grid, along the row through the middle, in tesla.
    W, N = field.potential.shape[0], field.mesh
    margin = (W - N) // 2
    row = field.flux_density[margin + N // 2, margin:margin + N] * field.tesla_per_unit

    figure, (left, right) = plt.subplots(1, 2, figsize=(10, 4.5))
    left.imshow(picture)
    left.set_title("korvane: field.render(view='map', log=True)")
    left.axis("off")
    right.semilogy(np.arange(N) + 0.5, row * 1e3)
    right.axvspan(40, 60, color="0.85", label="the magnet")
    right.set_xlabel("distance from the left edge (mm)")
    right.set_ylabel("|B| (mT)")
    right.set_title("|B| along the magnet's axis")
    right.legend()
    figure.tight_layout()
    figure.savefig(output, dpi=100)
    print(f"plot written to {output}")
    return 0 if all(holds for _, holds in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
