"""The worked examples a user copies from the help page, the README and
help(korvane) run as written and give the force the physics gives."""
import html
import math
import re
import textwrap
from pathlib import Path

import numpy as np
import pytest

import korvane

SOURCES = Path(__file__).resolve().parents[2]
MU0 = 1.25663706212e-6


def help_page_example():
    topics = (SOURCES / "shell/help/topics.txt").read_text(encoding="utf-8")
    page = topics.split("== 191 | Python: import korvane\n", 1)[1].split("\n== ", 1)[0]
    return html.unescape(re.search(r"<pre>\n(.*?)</pre>", page, re.S).group(1))


def readme_example():
    readme = (SOURCES / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


def docstring_example():
    block = korvane.__doc__.split("Example::\n", 1)[1]
    lines = []
    for line in block.splitlines()[1:]:
        if line and not line.startswith("    "):
            break
        lines.append(line)
    return textwrap.dedent("\n".join(lines))


@pytest.mark.parametrize("source,distance_mm,written", [
    (help_page_example, 20, "two-wires.KVF"),
    (readme_example, 20, "two-wires.KVF"),
    (docstring_example, 5, None),
])
def test_a_documented_example_runs_and_gives_the_force_between_two_wires(tmp_path, monkeypatch, source,
                                                                         distance_mm, written):
    monkeypatch.chdir(tmp_path)
    names = {}
    exec(compile(source(), source.__name__, "exec"), names)
    fx, fy, _torque = names["fx"], names["fy"], names["torque"]
    # 10 A each, the same way: the left wire is pulled to the right.
    assert fx == pytest.approx(MU0 * 10 * 10 / (2 * math.pi * distance_mm / 1000), rel=0.02)
    assert abs(fy) < 0.01 * fx
    if "picture" in names:
        assert names["picture"].dtype == np.uint8 and names["picture"].shape == (1206, 1206, 3)
    if written:
        assert [values for _name, *values in korvane.read(written).objects] == [[543, 603, 10], [663, 603, 10]]
