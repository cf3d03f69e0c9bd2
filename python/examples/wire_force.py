#!/usr/bin/env python3
"""The force between two parallel wires against F = mu0 I1 I2 / (2 pi d).

Two wires carrying 10 A the same way stand d apart on a 200 x 200 mesh that is
200 mm wide, so that a cell is 1 mm. For each distance Korvane solves the
field and works out the force on the left wire, as Tools > Force on Object
does; the numbers are printed beside the formula's and plotted on its 1/d
curve, into the PNG named by the first argument (wire_force.png if none).

Run it from a build:  PYTHONPATH=build/python python3 python/examples/wire_force.py
It exits with status 1 when a point lies more than 2 % off the curve or the
wires do not attract.
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import korvane  # noqa: E402

MU0 = 1.25663706212e-6  # T m / A
MESH = 200              # cells across
CELL = 6                # pixels a cell
WIDTH_MM = 200          # the mesh's width: cells of 1 mm
CURRENT = 10            # amperes in each wire; one unit of strength is 1 A
DISTANCES_MM = [10, 14, 20, 28, 40, 56]
TOLERANCE = 0.02


def pixel(cell):
    """The centre of a cell in drawing pixels."""
    return CELL * cell + CELL / 2


def force_on_left_wire(distance_mm):
    """Korvane's force on the left of two wires distance_mm apart, in N/m."""
    model = korvane.Model(mesh=MESH, drawing_side=CELL * (MESH + 1))
    row = MESH // 2
    left = MESH // 2 - distance_mm // 2
    model.add_wire((pixel(left), pixel(row)), CURRENT)
    model.add_wire((pixel(left + distance_mm), pixel(row)), CURRENT)
    field = model.solve(mesh_width_mm=WIDTH_MM)
    fx, fy, _torque = field.force("Wire:1")
    return fx, fy


def theory(distance_mm):
    return MU0 * CURRENT * CURRENT / (2 * math.pi * distance_mm / 1000)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "wire_force.png"
    print(f"{'d (mm)':>7} {'Korvane (N/m)':>14} {'theory (N/m)':>13} {'ratio':>7}")
    forces = []
    ok = True
    for d in DISTANCES_MM:
        fx, fy = force_on_left_wire(d)
        expected = theory(d)
        ratio = fx / expected
        forces.append(fx)
        print(f"{d:>7} {fx:>14.6g} {expected:>13.6g} {ratio:>7.4f}")
        # Currents the same way attract: the left wire is pulled to the right.
        if abs(ratio - 1) > TOLERANCE or abs(fy) > TOLERANCE * expected:
            ok = False

    curve_d = [DISTANCES_MM[0] * 0.9 + i * (DISTANCES_MM[-1] * 1.05 - DISTANCES_MM[0] * 0.9) / 200
               for i in range(201)]
    figure, axes = plt.subplots(figsize=(6, 4))
    axes.plot(curve_d, [theory(d) for d in curve_d], label=r"$\mu_0 I_1 I_2 / 2\pi d$")
    axes.plot(DISTANCES_MM, forces, "o", label="Korvane")
    axes.set_xlabel("distance between the wires d (mm)")
    axes.set_ylabel("force per metre (N/m)")
    axes.set_title(f"Two wires, {CURRENT} A each, the same way")
    axes.legend()
    figure.tight_layout()
    figure.savefig(output, dpi=100)
    print(f"plot written to {output}")
    if not ok:
        print(f"a force lies more than {TOLERANCE:.0%} off the 1/d curve", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
