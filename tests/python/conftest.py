"""What the tests of the Python module share: korvane_batch, run as a user
runs it, and small models built the way a worksheet builds them."""
import json
import os
import subprocess

import pytest

import korvane

BATCH = os.environ.get("KORVANE_BATCH", "korvane_batch")


class BatchError(Exception):
    pass


def run_batch(*args):
    """korvane_batch's standard output; BatchError with its message (without
    the program's name) when it refuses."""
    done = subprocess.run([BATCH, *map(str, args)], capture_output=True, text=True)
    if done.returncode != 0:
        message = done.stderr.strip().splitlines()[-1]
        raise BatchError(message.removeprefix("korvane_batch: "))
    return done.stdout


def batch_json(*args):
    return json.loads(run_batch(*args))


def pixel(cell, size=6):
    """The centre of a cell in drawing pixels, for cells of `size` pixels."""
    return size * cell + size / 2


def rectangle(c0, r0, c1, r1, size=6):
    """Cells c0..c1 and r0..r1 as four corners, clockwise from the top edge."""
    x0, y0, x1, y1 = size * c0, size * r0, size * (c1 + 1), size * (r1 + 1)
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


@pytest.fixture
def mixed_model():
    """One object of every kind and an external field on a 100 x 100 mesh of
    6-pixel cells."""
    model = korvane.Model(mesh=100, drawing_side=606)
    model.title = "Everything once"
    model.add_rect_domain(rectangle(10, 60, 30, 70), 500)
    model.add_rect_domain(rectangle(40, 80, 45, 90), "A")
    model.add_circ_domain((pixel(75), pixel(75)), 30, 60, 200)
    model.add_magnet(rectangle(20, 20, 35, 25), 40)
    model.add_coil(rectangle(55, 15, 70, 30), 100, 20)
    model.add_solenoid((pixel(30), pixel(45)), 24, 54, 50, -8)
    model.add_wire((pixel(85), pixel(20)), 12)
    model.add_wire((pixel(60), pixel(50)), -7)
    model.external_field = ("left to right", 15)
    return model
