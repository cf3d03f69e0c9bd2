"""Models built, read and written from Python, and the field a solve gives."""
import math
import shutil

import numpy as np
import pytest

import korvane
from conftest import batch_json, pixel, rectangle


def test_a_new_model_is_empty():
    model = korvane.Model()
    assert (model.mesh, model.drawing_side) == (100, 606)
    assert (model.title, model.external_field, model.objects) == ("", None, [])
    assert model.field() is None


def test_objects_are_named_and_stored_as_the_window_stores_them():
    model = korvane.Model(mesh=50, drawing_side=510)
    assert model.add_rect_domain(rectangle(5, 5, 15, 10, 10), 0) == "RectDomain:1"
    assert model.add_rect_domain(rectangle(20, 5, 30, 10, 10), "a") == "RectDomain:2"
    assert model.add_wire((255, 255), -5) == "Wire:1"
    assert model.add_solenoid((255, 355), 30, 80, 100.0, -8) == "Solenoid:1"
    assert model.add_wire((355, 255), "7") == "Wire:2"
    assert model.objects == [
        ("RectDomain:1", 50, 50, 160, 50, 160, 110, 50, 110, 0, 0),
        ("RectDomain:2", 200, 50, 310, 50, 310, 110, 200, 110, 0, 0),
        ("Solenoid:1", 255, 355, 30, 80, 0, 0, 0, 0, 100, -8),
        ("Wire:1", 255, 255, -5),
        ("Wire:2", 355, 255, 7),
    ]


def test_numpy_numbers_are_taken_as_python_numbers():
    model = korvane.Model(mesh=np.int64(50), drawing_side=np.int32(510))
    assert model.add_wire(np.array([255.0, 255.0]), np.int64(-5)) == "Wire:1"
    assert model.add_magnet(np.array(rectangle(5, 5, 15, 10, 10)), np.float32(20)) == "Magnet:1"
    assert model.add_solenoid(np.array([255, 355]), np.float64(30), 80, np.uint16(100), np.int8(-8)) == "Solenoid:1"
    with pytest.raises(ValueError, match='"2.5" is not a whole number'):
        model.add_wire((300, 300), np.float32(2.5))
    assert model.objects[1] == ("Solenoid:1", 255, 355, 30, 80, 0, 0, 0, 0, 100, -8)
    assert model.solve().render(width=np.int64(64)).shape == (64, 64, 3)


@pytest.mark.parametrize("field", [
    ("top to bottom", 20), ("bottom to top", 999), ("left to right", 0), ("right to left", 5),
    (("top to bottom", "right to left"), 40), (("left to right", "bottom to top"), 1), None,
])
def test_the_external_field_is_kept_and_saved(tmp_path, field):
    model = korvane.Model()
    model.external_field = field
    if isinstance(field, tuple) and isinstance(field[0], tuple):
        vertical = [d for d in field[0] if d in ("top to bottom", "bottom to top")]
        horizontal = [d for d in field[0] if d not in vertical]
        field = ((vertical[0], horizontal[0]), field[1])
    assert model.external_field == field
    model.write(str(tmp_path / "m.KVF"))
    assert korvane.read(str(tmp_path / "m.KVF")).external_field == field


def test_a_model_reads_back_as_it_was_written(tmp_path, mixed_model):
    # As Python's own file functions, the module takes paths as well as str.
    path = tmp_path / "mixed.KVF"
    mixed_model.write(path)
    read = korvane.read(path)
    assert read.objects == mixed_model.objects
    assert (read.title, read.external_field) == ("Everything once", ("left to right", 15))
    assert (read.mesh, read.drawing_side) == (100, 606)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["mixed.FL2", "mixed.KVF", "mixed.TLE"]


def test_an_older_mag_model_opens(tmp_path, mixed_model):
    mixed_model.write(str(tmp_path / "new.KVF"))
    shutil.copy(tmp_path / "new.KVF", tmp_path / "old.MAG")
    shutil.copy(tmp_path / "new.FL2", tmp_path / "old.FLG")
    shutil.copy(tmp_path / "new.TLE", tmp_path / "old.MAG.TLE")
    old = korvane.read(str(tmp_path / "old.MAG"))
    assert old.objects == mixed_model.objects
    assert batch_json("info", tmp_path / "old.MAG")["title"] == old.title == "Everything once"


def test_a_new_mesh_keeps_the_objects_and_drops_the_field(mixed_model):
    objects = mixed_model.objects
    mixed_model.solve()
    mixed_model.mesh = 200
    assert mixed_model.objects == objects
    assert mixed_model.field() is None
    assert mixed_model.solve().potential.shape == (238, 238)


def test_the_grids_are_read_only_views_that_keep_the_field_alive():
    model = korvane.Model(mesh=50, drawing_side=510)
    model.add_wire((255, 255), 10)
    field = model.solve()
    potential, flux_density = field.potential, field.flux_density
    for grid in (potential, flux_density):
        assert grid.dtype == np.float32 and grid.shape == (60, 60)
        assert not grid.flags.writeable and not grid.flags.owndata
        assert grid.base is field
    with pytest.raises(ValueError):
        potential[0, 0] = 1
    peak = np.unravel_index(np.argmax(potential), potential.shape)
    del field, model
    assert potential[peak] > 0 and np.isfinite(flux_density).all()


def test_a_field_keeps_the_model_it_was_solved_for():
    model = korvane.Model(mesh=50, drawing_side=510)
    model.add_wire((205, 255), 10)
    model.add_wire((305, 255), 10)
    field = model.solve()
    force = field.force("Wire:1")
    model.add_wire((255, 155), 50)
    model.mesh = 80
    assert field.force("Wire:1") == force
    assert field.mesh == 50
    assert field.iterations > 0 and field.end == "converged"


def test_a_wires_field_is_mu0_i_over_2_pi_r():
    # 200 cells of 1 mm; the wire carries 10 units of 3 A.
    model = korvane.Model(mesh=200, drawing_side=1206)
    model.add_wire((pixel(100), pixel(100)), 10)
    field = model.solve(mesh_width_mm=200, amperes_per_unit=3)
    assert field.sources() == [{"object": "Wire:1", "current_a": 30.0}]
    for cells in (5, 10, 20):
        bx, by = field.b(pixel(100 + cells), pixel(100))
        expected = 1.25663706212e-6 * 30 / (2 * math.pi * cells / 1000)
        # Right of a current out of the screen, B points up the screen.
        assert by == pytest.approx(expected, rel=0.02)
        assert abs(bx) < 0.01 * expected
    flux = field.flux((pixel(105), pixel(100)), (pixel(120), pixel(100)))
    assert flux == pytest.approx(1.25663706212e-6 * 30 / (2 * math.pi) * math.log(20 / 5), rel=0.03)
    assert field.energy() > 0 and field.energy_region == "model"


def test_every_name_is_documented():
    public = [korvane.Model, korvane.Field, korvane.read, korvane.examples, korvane.FileError]
    public += [getattr(cls, name) for cls in (korvane.Model, korvane.Field)
               for name in dir(cls) if not name.startswith("_")]
    for item in public:
        assert item.__doc__ and len(item.__doc__.strip()) > 20, item
    assert "field.force" in korvane.__doc__
