#pragma once
// The goals a benchmark program holds its figures to, printed after the runs: each figure beside
// its yardstick from the same run, the goal, and whether it is met.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace goals {

// One benchmark's figures: its wall time (the median with repetitions) and its counters, rates
// among them over that wall time.
struct TFigure {
    double Seconds = 0;
    std::map<std::string, double> Counters;

    double Counter(const std::string& name) const
    {
        const auto found = Counters.find(name);
        return found == Counters.end() ? 0 : found->second;
    }
    double MBPerSecond() const { return Counter("bytes_per_second") / 1e6; }
};

class TGoalReporter : public benchmark::ConsoleReporter {
public:
    using TCheck = std::function<void(const TGoalReporter&)>;

    explicit TGoalReporter(std::vector<TCheck> checks) : FChecks(std::move(checks)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || !(run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                continue;
            TFigure& figure = FFigures[NameOf(run)];
            figure.Seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The library takes a rate over CPU time unless the row uses real or manual time.
            const double toWall = run.run_name.time_type.empty() && run.GetAdjustedRealTime() > 0
                                      ? run.GetAdjustedCPUTime() / run.GetAdjustedRealTime()
                                      : 1;
            for (const auto& [name, counter] : run.counters)
                figure.Counters[name] = counter.flags & benchmark::Counter::kIsRate ? counter.value * toWall
                                                                                     : counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (FChecks.empty())
            return;
        std::printf("\nGoals (each figure beside its yardstick from this run):\n");
        for (const TCheck& check : FChecks)
            check(*this);
    }

    // The figures of a benchmark by its name and arguments ("XyzOurs/480"); null when it did not run.
    const TFigure* Find(const std::string& name) const
    {
        const auto found = FFigures.find(name);
        return found == FFigures.end() ? nullptr : &found->second;
    }

    // One line of the goals: what, the figure, its yardstick, the goal, met or not.
    static void Line(const std::string& what, const std::string& figure, const std::string& yardstick,
                     const std::string& goal, bool met)
    {
        std::printf("  %-34s %-24s %-34s goal %-24s %s\n", what.c_str(), figure.c_str(), yardstick.c_str(),
                    goal.c_str(), met ? "met" : "NOT MET");
    }

    // A figure that has no goal, beside its yardstick.
    static void Figure(const std::string& what, const std::string& figure, const std::string& yardstick)
    {
        std::printf("  %-34s %-24s %s\n", what.c_str(), figure.c_str(), yardstick.c_str());
    }

private:
    static std::string NameOf(const Run& run)
    {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    std::vector<TCheck> FChecks;
    std::map<std::string, TFigure> FFigures;
};

inline std::string Printed(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Runs the benchmarks through the reporter; without checks, as the library alone does.
inline int Run(int argc, char** argv, std::vector<TGoalReporter::TCheck> checks)
{
    benchmark::Initialize(&argc, argv);
    TGoalReporter reporter(std::move(checks));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace goals
