#!/usr/bin/env bash
# Times a whole `korvane_batch solve` of the reference model at 300 × 300
# (process start, reading, set-up, solve, writing), and the cold SolveNormal
# inside it as the tool reports it, against SciPy's Jacobi-preconditioned
# conjugate gradients on the same system, dumped by `korvane_batch setup`,
# stopped at the same relative residual (the default level, 0.001 %). The
# runs of both alternate, so that other work on the machine weighs on both
# alike. Prints min and median of each, the ratios SciPy / SolveNormal and
# SciPy / korvane_batch, and the relative residual ‖b − A·x‖ / ‖b‖ of both
# answers, evaluated in double.
#
#   bench/compare_with_scipy.sh [BUILD_DIR] [--runs N] [--ring]
#
# --ring solves the permeability-999 ring in a weak field instead of the
# reference model.
#
# BUILD_DIR (default build/) must hold bin/korvane_batch and
# bench/write_reference_model. Installs Debian's python3-scipy when the
# system Python lacks it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build
runs=7
model_flag=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --ring) model_flag=--ring; shift ;;
    *) build=$1; shift ;;
  esac
done

batch=$build/bin/korvane_batch
writer=$build/bench/write_reference_model
for program in "$batch" "$writer"; do
  if [ ! -x "$program" ]; then
    echo "missing $program: build the targets korvane_batch and write_reference_model" >&2
    exit 2
  fi
done

# Debian's SciPy belongs to the system Python, whatever else is on PATH.
python=/usr/bin/python3
if ! "$python" -c 'import scipy' 2>/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends python3-scipy
fi

# korvane_batch stops at the default level; SciPy is given the same, read
# from where the window reads its caption.
percent=$(sed -n 's/.*kDefaultErrorCaption = "&\([0-9.]*\)%".*/\1/p' "$here/analysis/AnalysisSettings.h")
if [ -z "$percent" ]; then
  echo "cannot read the default level from analysis/AnalysisSettings.h" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$writer" "$work/model.KVF" 300 $model_flag
"$batch" setup "$work/model.KVF" --dump "$work/grids"

"$python" - "$batch" "$work" "$percent" "$runs" <<'PYTHON'
import json, os, statistics, subprocess, sys, time

import numpy as np
import scipy
import scipy.sparse as sp
import scipy.sparse.linalg as spla

batch, work, percent, runs = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
level = percent / 100.0  # relative residual: |r| < level·|b|, i.e. r·r < r0·r0 × level²

def load(name):
    return np.fromfile(os.path.join(work, "grids", name), dtype="<f4").astype(np.float64)

meta = json.load(open(os.path.join(work, "grids", "meta.json")))
W = meta["W"]
n = W * W
D, E, S, b = load("D.f32"), load("E.f32"), load("S.f32"), load("src.f32")

assembly_start = time.perf_counter()
A = sp.diags([D, E[:n - 1], E[:n - 1], S[:n - W], S[:n - W]], [0, 1, -1, W, -W], format="csr")
jacobi = sp.diags(1.0 / D, 0, format="csr")
assembly = time.perf_counter() - assembly_start

def scipy_cg():
    steps = [0]
    def count(_):
        steps[0] += 1
    start = time.perf_counter()
    try:
        x, info = spla.cg(A, b, rtol=level, atol=0.0, M=jacobi, maxiter=n, callback=count)
    except TypeError:  # SciPy before 1.12 names the relative level tol
        x, info = spla.cg(A, b, tol=level, atol=0.0, M=jacobi, maxiter=n, callback=count)
    seconds = time.perf_counter() - start
    return seconds, steps[0], info, np.linalg.norm(b - A @ x) / np.linalg.norm(b)

def korvane():
    out = os.path.join(work, "solved.KVF")
    start = time.perf_counter()
    done = subprocess.run([batch, "solve", os.path.join(work, "model.KVF"), "--method", "cg", "-o", out],
                          capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("korvane_batch failed: " + done.stderr.strip())
    return seconds, json.loads(done.stdout)

def korvane_residual():
    # The data file ends with the W² values of the solution and a marker.
    data = np.fromfile(os.path.join(work, "solved.KVF"), dtype="<f4")
    x = data[-1 - n:-1].astype(np.float64)
    return np.linalg.norm(b - A @ x) / np.linalg.norm(b)

korvane()  # the first start pays for loading the program from disk
s_count = max(3, runs // 2)
k_runs, s_runs = [], []
for round in range(runs):
    k_runs.append(korvane())
    if round < s_count:
        s_runs.append(scipy_cg())

k_times = [t for t, _ in k_runs]
solve_times = [r["seconds"] for _, r in k_runs]
s_times = [t for t, _, _, _ in s_runs]
report = k_runs[0][1]
_, steps, info, relative = s_runs[0]

def ms(values):
    return f"min {min(values) * 1e3:.1f} ms, median {statistics.median(values) * 1e3:.1f} ms"

print(f"system: W = {W}, {n} cells, level {percent}% (relative residual {level:g})")
print(f"load: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f} (1, 5, 15 min)")
print(f"korvane_batch solve, whole process: {ms(k_times)} over {len(k_times)} runs "
      f"({report['iterations']} iterations, {report['end']}, relative residual {korvane_residual():.2e})")
print(f"SolveNormal inside it: {ms(solve_times)}")
print(f"scipy {scipy.__version__} cg with Jacobi: {ms(s_times)} over {len(s_times)} runs "
      f"({steps} iterations, info {info}, relative residual {relative:.2e}; "
      f"assembling the matrix took {assembly * 1e3:.1f} ms more, not counted)")
print(f"ratio scipy / SolveNormal: {statistics.median(s_times) / statistics.median(solve_times):.1f} (medians), "
      f"{min(s_times) / min(solve_times):.1f} (minima)")
print(f"ratio scipy / korvane_batch: {statistics.median(s_times) / statistics.median(k_times):.1f} (medians), "
      f"{min(s_times) / min(k_times):.1f} (minima)")
PYTHON
