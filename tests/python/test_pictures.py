"""field.render and field.save_picture draw what korvane_batch render draws:
the window's one pipeline."""
import matplotlib.pyplot as plt
import numpy as np
import pytest

import korvane
from conftest import run_batch


def example(name):
    return next(path for _title, path in korvane.examples() if path.endswith(name + ".KVF"))


def png_pixels(path):
    image = plt.imread(str(path))
    return np.rint(image[:, :, :3] * 255).astype(np.uint8)


@pytest.mark.parametrize("name,view,scale,log", [
    ("01-bar-magnet", "lines", "color", False),
    ("06-c-core-air-gap", "map", "viridis", True),
    ("12-magnet-earth-field", "both", "mono", False),
])
def test_a_picture_is_the_batch_tools(tmp_path, name, view, scale, log):
    png = tmp_path / "batch.png"
    run_batch("render", example(name), "-o", png, "--solve", "--view", view, "--scale", scale,
              *(["--log"] if log else []))
    model = korvane.read(example(name))
    picture = model.solve().render(view=view, scale=scale, log=log)
    assert picture.dtype == np.uint8
    assert picture.shape == (model.drawing_side, model.drawing_side, 3)
    assert np.array_equal(picture, png_pixels(png))
    # A picture of a field, not of a blank page.
    assert len(np.unique(picture.reshape(-1, 3), axis=0)) > 3


def test_a_picture_of_another_width_is_the_batch_tools(tmp_path):
    solved = tmp_path / "solved.KVF"
    run_batch("solve", example("09-wires-same-way"), "-o", solved)
    run_batch("render", solved, "-o", tmp_path / "small.png", "--side", 250, "--view", "map")
    picture = korvane.read(str(solved)).field().render(view="map", width=250)
    assert picture.shape == (250, 250, 3)
    assert np.array_equal(picture, png_pixels(tmp_path / "small.png"))


def test_save_picture_exports_as_export_picture_does(tmp_path):
    model = korvane.read(example("04-coil-air-core"))
    field = model.solve()
    field.save_picture(str(tmp_path / "coil.png"), view="both")
    assert np.array_equal(png_pixels(tmp_path / "coil.png"), field.render(view="both"))
    field.save_picture(str(tmp_path / "coil.pdf"))
    assert (tmp_path / "coil.pdf").read_bytes().startswith(b"%PDF-")
    field.save_picture(tmp_path / "coil.svg", view="map")
    assert b"<svg" in (tmp_path / "coil.svg").read_bytes()
    with pytest.raises(korvane.FileError,
                       match=r"^The picture could not be exported: the file name must end in \.png, \.jpg, \.pdf or \.svg$"):
        field.save_picture(str(tmp_path / "coil.gif"))
    assert not (tmp_path / "coil.gif").exists()
