// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A console reporter that also keeps the median real time (in the benchmark's unit) of
// every benchmark run with repetitions, so a program can print ratios after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace pv::bench {

using Medians = std::map<std::string, double>;

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    Medians medians;
};

// A benchmark program's main: runs the benchmarks the command line picks, then hands their
// medians to `summary`, which prints the figures and ratios.
template <class Summary>
int runWithMedians(int argc, char** argv, Summary summary) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter.medians);
    benchmark::Shutdown();
    return 0;
}

}  // namespace pv::bench
