"""Bad values, bad files and objects the window would not take are Python
exceptions carrying the program's messages, never a crash."""
import math
import os
import random

import pytest

import korvane
from conftest import BatchError, pixel, rectangle, run_batch

SQUARE = rectangle(40, 40, 60, 60)


def batch_refusal(*args):
    with pytest.raises(BatchError) as refused:
        run_batch(*args)
    return str(refused.value)


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def bad_files(folder):
    """Files Open refuses, each named by what is wrong with it."""
    good = korvane.Model(mesh=50, drawing_side=510)
    good.add_wire((255, 255), 5)
    good.write(str(folder / "good.KVF"))
    with open(folder / "good.KVF", "rb") as f:
        data = f.read()
    (folder / "folder.KVF").mkdir()
    write_bytes(folder / "truncated.KVF", data[: len(data) // 2])
    for ext in ("FL2", "TLE"):
        os.link(folder / f"good.{ext}", folder / f"truncated.{ext}")
    write_bytes(folder / "noise.KVF", bytes(random.Random(7).randrange(256) for _ in range(4000)))
    for ext in ("FL2", "TLE"):
        os.link(folder / f"good.{ext}", folder / f"noise.{ext}")
    write_bytes(folder / "nosettings.KVF", data)
    write_bytes(folder / "old.MAG", b"\x00" * 64)
    return ["missing.KVF", "folder.KVF", "truncated.KVF", "noise.KVF", "nosettings.KVF", "old.MAG",
            "model.txt"]


def test_a_file_open_refuses_raises_the_programs_message(tmp_path):
    for name in bad_files(tmp_path):
        path = str(tmp_path / name)
        with pytest.raises(korvane.FileError) as refused:
            korvane.read(path)
        assert isinstance(refused.value, OSError)
        assert str(refused.value) == batch_refusal("info", path), name


def test_write_refuses_a_name_or_folder_that_cannot_hold_a_model(tmp_path):
    model = korvane.Model()
    with pytest.raises(korvane.FileError, match=r"^the file name must end in \.KVF: .*model\.MAG$"):
        model.write(str(tmp_path / "model.MAG"))
    with pytest.raises(korvane.FileError, match="^The model could not be saved: "):
        model.write(str(tmp_path / "no such folder" / "model.KVF"))
    _title, example = korvane.examples()[0]
    with pytest.raises(korvane.FileError, match="^The examples are kept as they were shipped"):
        model.write(example)
    assert sorted(os.listdir(tmp_path)) == []


@pytest.mark.parametrize("add,message", [
    (lambda m: m.add_magnet(SQUARE, 100),
     'strength: "100" is out of range. Type a whole number from 0 to 99.'),
    (lambda m: m.add_magnet(SQUARE, 2.5),
     'strength: "2.5" is not a whole number. Type a whole number from 0 to 99.'),
    (lambda m: m.add_magnet(SQUARE, -3),
     'strength: "-3" is out of range. Type a whole number from 0 to 99.'),
    (lambda m: m.add_magnet(SQUARE, True),
     'strength: "True" is not a whole number. Type a whole number from 0 to 99.'),
    (lambda m: m.add_coil(SQUARE, 0, 5),
     'permeability: "0" is out of range. Type a whole number from 1 to 999.'),
    (lambda m: m.add_coil(SQUARE, float("nan"), 5),
     'permeability: "nan" is not a whole number. Type a whole number from 1 to 999.'),
    (lambda m: m.add_rect_domain(SQUARE, "B"),
     'permeability: "B" is not a whole number. Type a whole number from 1 to 999, or A for an air gap.'),
    (lambda m: m.add_circ_domain((300, 300), 30, 60, "A"),
     'permeability: "A" is not a whole number. Type a whole number from 1 to 999.'),
    (lambda m: m.add_solenoid((300, 300), 30, 60, 1, -100),
     'strength: "100" is out of range. Type a whole number from 0 to 99.'),
    (lambda m: m.add_wire((300, 300), ""),
     'strength: "" is not a number. Type a whole number from 0 to 99.'),
    (lambda m: m.add_wire((700, 300), 5), "the wire at (700, 300) lies outside the mesh"),
    (lambda m: m.add_magnet([(500, 100), (650, 100), (650, 200), (500, 200)], 5),
     "the corner (650, 100) lies outside the mesh"),
    (lambda m: m.add_magnet([(100, 100), (110, 100), (110, 200), (100, 200)], 5),
     "the side from (100, 100) to (110, 100) is not longer than two cells (12 pixels)"),
    (lambda m: m.add_coil([(100, 100), (200, 100), (200, 200), (120, 200)], 1, 5),
     "the corners do not make a rectangle: after (100, 100), (200, 100) and (200, 200) the fourth corner is "
     "(100, 200)"),
    (lambda m: m.add_circ_domain((300, 300), 300, 320, 5), "there is no room on the drawing for an outer circle"),
    (lambda m: m.add_solenoid((300, 300), 30, 400, 5, 5), "the outer circle reaches outside the mesh"),
    (lambda m: m.add_wire((math.inf, 300), 5), "the place is not a number or lies far outside the drawing"),
])
def test_a_value_or_place_the_window_refuses_raises_its_reason(add, message):
    model = korvane.Model()
    with pytest.raises(ValueError) as refused:
        add(model)
    assert str(refused.value).startswith(message)
    assert model.objects == []


def test_a_full_table_takes_no_more():
    model = korvane.Model(mesh=300, drawing_side=1505)
    for i in range(300):
        model.add_wire((pixel(i % 290, 5), pixel(i // 290, 5)), 1)
    with pytest.raises(ValueError, match="^there is no room for another wire: a model holds at most 300 wires$"):
        model.add_wire((700, 700), 1)
    for i in range(100):
        c, r = 4 * (i % 10), 100 + 4 * (i // 10)
        model.add_magnet(rectangle(c, r, c + 2, r + 2, 5), 1)
    with pytest.raises(ValueError, match="^there is no room for another permanent magnet"):
        model.add_magnet(rectangle(200, 200, 220, 220, 5), 1)
    assert len(model.objects) == 400


@pytest.mark.parametrize("call,error,message", [
    (lambda: korvane.Model(mesh=120), ValueError, "the mesh must be 50, 80, 100, 150, 200 or 300 cells across: 120"),
    (lambda: korvane.Model(drawing_side=0), ValueError, "drawing_side must be a whole number from 1 to 4096: 0"),
    (lambda: korvane.Model().solve(method="fast"), ValueError, "method must be normal, high or gauss: fast"),
    (lambda: korvane.Model().solve(depth_mm=-1), ValueError, "Type numbers above 0"),
    (lambda: korvane.Model().solve(), RuntimeError, "Nothing to solve: the model has no source"),
    (lambda: setattr(korvane.Model(), "title", "x" * 33), ValueError, "a title has at most 32 characters"),
    (lambda: setattr(korvane.Model(), "title", "two\nlines"), ValueError, "a title is one line"),
    (lambda: setattr(korvane.Model(), "mesh", 64), ValueError, "the mesh must be"),
    (lambda: setattr(korvane.Model(), "external_field", ("up", 20)), ValueError, "an external field runs"),
    (lambda: setattr(korvane.Model(), "external_field", (("top to bottom", "bottom to top"), 20)), ValueError,
     "both directions at once are one vertical and one horizontal"),
    (lambda: setattr(korvane.Model(), "external_field", ("top to bottom", 1000)), ValueError,
     'strength: "1000" is out of range. Type a whole number from 0 to 999.'),
    (lambda: setattr(korvane.Model(), "external_field", 20), ValueError, "an external field is"),
    (lambda: korvane.Model().add_wire("middle", 5), TypeError, "point must be an (x, y) pair"),
    (lambda: korvane.Model().add_magnet([(1, 2)], 5), TypeError, "corners must be four (x, y) points"),
    (lambda: korvane.Model().add_magnet(SQUARE, None), TypeError, "strength must be a number, not NoneType"),
    (lambda: korvane.read(7), TypeError, "expected str, bytes or os.PathLike object, not int"),
    (lambda: korvane.read("model\0.KVF"), ValueError, "embedded null character in path"),
    (lambda: korvane.Model().write(b"\xff.KVF"), korvane.FileError,
     "the file name is not UTF-8, which the program's file names are: '\\udcff.KVF'"),
])
def test_bad_arguments_raise_with_the_reason(call, error, message):
    with pytest.raises(error) as refused:
        call()
    assert str(refused.value).startswith(message)


@pytest.fixture(scope="module")
def wire_field():
    model = korvane.Model(mesh=50, drawing_side=510)
    model.add_wire((255, 255), 10)
    model.add_magnet(rectangle(5, 5, 20, 10, 10), 30)
    return model.solve()


def test_measurements_out_of_reach_raise_with_the_reason(wire_field):
    with pytest.raises(ValueError, match="^point 600,10 lies outside the mesh$"):
        wire_field.b(600, 10)
    with pytest.raises(ValueError, match="^the line from 10,10 to 900,10 reaches outside the mesh$"):
        wire_field.flux((10, 10), (900, 10))
    with pytest.raises(ValueError, match="^no such object: Wire:2$"):
        wire_field.force("Wire:2")
    with pytest.raises(ValueError, match=r"^name an object as KIND:NUMBER \(Magnet:1, Wire:2\): Lamp:1$"):
        wire_field.force("Lamp:1")
    with pytest.raises(ValueError, match="^view must be lines, map or both: contour$"):
        wire_field.render(view="contour")
    with pytest.raises(ValueError, match="^width must be a whole number from 1 to 4096: 5000$"):
        wire_field.render(width=5000)


def test_random_arguments_never_crash():
    values = [0, 1, -1, 99, 100, 999, 1000, 2.5, -0.0, float("nan"), float("inf"), 10 ** 40, "A", "a", "", "-",
              "12", "+5", " 5", "5 ", "٣", None, True, (1, 2), [], object()]
    points = [(100, 100), (0, 0), (606, 606), (-1, 5), (float("nan"), 3), (1e30, 1), (5,), "xy", None, (1, 2, 3)]
    rng = random.Random(11)
    model = korvane.Model(mesh=50, drawing_side=510)
    calls = [
        lambda: model.add_wire(rng.choice(points), rng.choice(values)),
        lambda: model.add_magnet([rng.choice(points) for _ in range(4)], rng.choice(values)),
        lambda: model.add_coil(rectangle(rng.randrange(-5, 50), 10, rng.randrange(0, 60), 20, 10),
                               rng.choice(values), rng.choice(values)),
        lambda: model.add_rect_domain(rectangle(10, 10, 20, 20, 10), rng.choice(values)),
        lambda: model.add_circ_domain(rng.choice(points), rng.choice([5, 30, 1e9, -4]), rng.choice([60, 9e9]),
                                      rng.choice(values)),
        lambda: model.add_solenoid((255, 255), 30, 80, rng.choice(values), rng.choice(values)),
        lambda: setattr(model, "external_field", (rng.choice(["top to bottom", "x", None]), rng.choice(values))),
    ]
    taken = 0
    for _ in range(600):
        try:
            rng.choice(calls)()
            taken += 1
        except (ValueError, TypeError):
            pass
    assert taken > 0
    model.solve()
