#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace korvane::bench {

inline double Minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace korvane::bench

// Repeated so that min and median over runs are reported; the machine is
// shared, and the minimum is the figure least disturbed by other work.
#define KORVANE_REPEATED(b) \
    b->Repetitions(10)->ReportAggregatesOnly(true)->ComputeStatistics("min", ::korvane::bench::Minimum)
