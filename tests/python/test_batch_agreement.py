"""The module's results are korvane_batch's: the same solution grid, the same
measurements and the same objects, for the same model files."""
import numpy as np
import pytest

import korvane
from conftest import batch_json, pixel, run_batch


def example(name):
    return next(path for _title, path in korvane.examples() if path.endswith(name + ".KVF"))


@pytest.mark.parametrize("name", ["01-bar-magnet", "06-c-core-air-gap", "10-wires-opposite",
                                  "12-magnet-earth-field"])
@pytest.mark.parametrize("method,batch_method", [("normal", "cg"), ("high", "cg-high")])
def test_the_solution_grid_is_the_batch_tools(tmp_path, name, method, batch_method):
    solved = tmp_path / "solved.KVF"
    run_batch("solve", example(name), "--method", batch_method, "-o", solved)
    expected = korvane.read(str(solved)).field().potential

    field = korvane.read(example(name)).solve(method=method)
    assert field.potential.shape == expected.shape
    assert np.array_equal(field.potential, expected)


def test_a_gaussian_solve_is_the_batch_tools(tmp_path):
    model = korvane.Model(mesh=50, drawing_side=510)
    model.add_coil([(150, 150), (350, 150), (350, 300), (150, 300)], 20, 30)
    path = tmp_path / "coil.KVF"
    model.write(str(path))
    run_batch("solve", path, "--method", "gauss", "-o", tmp_path / "solved.KVF")
    expected = korvane.read(str(tmp_path / "solved.KVF")).field().potential
    assert np.array_equal(model.solve(method="gauss").potential, expected)


def test_the_measurements_are_the_batch_tools(tmp_path, mixed_model):
    path = tmp_path / "mixed.KVF"
    mixed_model.write(str(path))
    points = [(pixel(50), pixel(50)), (pixel(27.5), pixel(22.5)), (101.5, 433.25)]
    line = ((pixel(55), pixel(10)), (pixel(55), pixel(35)))
    objects = ["Magnet:1", "Coil:1", "Wire:1", "Wire:2", "Solenoid:1"]
    args = ["measure", path, "--mesh-width-mm", 150, "--depth-mm", 25, "--amperes-per-unit", 2,
            "--flux", ",".join(map(str, line[0] + line[1]))]
    for x, y in points:
        args += ["--point", f"{x},{y}"]
    reported = batch_json(*args)
    forces = {}
    for name in objects:
        try:
            forces[name] = batch_json("measure", path, "--mesh-width-mm", 150, "--amperes-per-unit", 2,
                                      "--force", name)["forces"][0]
        except Exception:
            forces[name] = None

    field = mixed_model.solve(mesh_width_mm=150, depth_mm=25, amperes_per_unit=2)
    for (x, y), point in zip(points, reported["points"]):
        assert field.b(x, y) == (point["bx"], point["by"])
    assert field.flux(*line) == reported["flux"][0]["wb_per_m"]
    assert field.energy() == reported["energy_j_per_m"]
    assert field.energy_region == reported["energy_region"] == "visible mesh"
    assert field.sources() == reported["sources"]
    assert field.tesla_per_unit == reported["units"]["tesla_per_unit"]
    measured = 0
    for name in objects:
        if forces[name] is None:
            with pytest.raises(ValueError):
                field.force(name)
        else:
            measured += 1
            f = forces[name]
            assert field.force(name) == (f["fx_n_per_m"], f["fy_n_per_m"], f["torque_nm_per_m"])
    assert measured >= 2


def test_a_model_built_in_python_is_listed_by_the_batch_tool(tmp_path, mixed_model):
    path = tmp_path / "mixed.KVF"
    mixed_model.write(str(path))
    info = batch_json("info", path)

    listed = []
    for table in info["tables"]:
        for number, entry in enumerate(table["objects"], start=1):
            listed.append((f"{table['kind']}:{number}", *entry["values"]))
    assert listed == mixed_model.objects
    assert len(listed) == 8
    assert info["title"] == "Everything once"
    assert (info["N"], info["drawingSide"]) == (100, 606)
    assert info["externalField"] == {"strength": 15, "verticalIndex": 0, "horizontalIndex": 1}
    assert info["fieldShown"] is False
    assert info["selection"]["selected"] is False


def test_a_solved_model_is_saved_with_its_field(tmp_path, mixed_model):
    field = mixed_model.solve()
    path = tmp_path / "solved.KVF"
    mixed_model.write(str(path))
    assert batch_json("info", path)["fieldShown"] is True
    assert np.array_equal(korvane.read(str(path)).field().potential, field.potential)


def test_the_examples_are_the_shipped_models():
    examples = korvane.examples()
    assert len(examples) == 14
    for title, path in examples:
        assert batch_json("info", path)["title"] == title
    assert examples[0][0] == "A bar magnet"
