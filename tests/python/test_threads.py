"""A solve lets other Python threads run, and solves on several threads at
once give each the field it would have alone."""
import os
import signal
import threading
import time

import numpy as np
import pytest

import korvane
from conftest import pixel, rectangle


def large_model():
    model = korvane.Model(mesh=300, drawing_side=1505)
    model.add_coil(rectangle(100, 100, 200, 140, 5), 999, 40)
    model.add_circ_domain((pixel(150, 5), pixel(220, 5)), 100, 200, 500)
    model.add_wire((pixel(40, 5), pixel(40, 5)), 30)
    return model


def test_another_thread_keeps_running_during_a_solve():
    # Elimination on a 200 x 200 mesh: about a second of work.
    model = korvane.Model(mesh=200, drawing_side=1206)
    model.add_wire((603, 603), 10)
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(time.perf_counter())

    counter = threading.Thread(target=tick)
    counter.start()
    try:
        while not ticks:
            time.sleep(0.001)
        start = time.perf_counter()
        model.solve(method="gauss")
        end = time.perf_counter()
    finally:
        stop.set()
        counter.join()

    during = [t for t in ticks if start <= t <= end]
    steps = np.diff([start, *during, end])
    # Holding the interpreter lock would leave one gap as long as the solve.
    assert end - start > 0.3
    assert len(during) > 1000
    assert steps.max() < 0.5 * (end - start)


def test_ctrl_c_stops_a_solve():
    model = korvane.Model(mesh=300, drawing_side=1505)
    model.add_wire((750, 750), 10)
    interrupt = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    start = time.perf_counter()
    interrupt.start()
    with pytest.raises(KeyboardInterrupt):
        model.solve(method="gauss")
    stopped = time.perf_counter() - start
    interrupt.join()
    # A whole elimination at 300 x 300 takes some six seconds, a second of
    # it before the first step, where the stop is looked for.
    assert stopped < 3.5
    assert model.field() is None


def test_solves_on_several_threads_give_each_its_own_field():
    model = large_model()
    alone = model.solve().potential.copy()
    fields = [None] * 3

    def solve(i):
        fields[i] = model.solve()

    threads = [threading.Thread(target=solve, args=(i,)) for i in range(3)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for field in fields:
        assert np.array_equal(field.potential, alone)


def test_a_model_changed_during_a_solve_gives_the_field_of_one_state_or_the_other():
    model = large_model()
    before = model.solve().potential.copy()
    changed = large_model()
    changed.add_wire((pixel(280, 5), pixel(280, 5)), 20)
    after = changed.solve().potential.copy()
    result = []
    solving = threading.Thread(target=lambda: result.append(model.solve()))
    solving.start()
    time.sleep(0.02)
    model.add_wire((pixel(280, 5), pixel(280, 5)), 20)
    solving.join()
    assert np.array_equal(result[0].potential, before) or np.array_equal(result[0].potential, after)
    assert len(model.objects) == 4
