#pragma once

// The console report of a benchmark program, keeping each run's time per iteration so that the
// program can print its ratios against the references measured in the same run.
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
    }

    // Seconds per iteration of the named run, or 0 when it did not run.
    double seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0.0 : found->second;
    }

    // ours / reference, or 0 when either is missing.
    double ratio(const std::string& ours, const std::string& reference) const {
        const double a = seconds(ours), b = seconds(reference);
        return a > 0 && b > 0 ? a / b : 0.0;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs the benchmarks named on the command line (all by default) with a RatioReporter, then hands it to
// printRatios, when given. The exit status of a benchmark program's main().
inline int runBenchmarks(int argc, char** argv,
                         const std::function<void(const RatioReporter&)>& printRatios = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (printRatios)
        printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
