#pragma once

// Timing helpers shared by the benchmarks: medians of wall-clock times and
// one table row per case, the program's figure beside its bare baseline.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename F> double timed(F&& f)
{
    const auto start = Clock::now();
    f();
    return msSince(start);
}

// A command line of sizes and "-r repetitions"; the defaults for what it leaves out.
struct Arguments
{
    std::vector<int> sizes;
    int repetitions;
};

inline Arguments parseArguments(int argc, char** argv, std::vector<int> sizes, int repetitions)
{
    Arguments given{{}, repetitions};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc)
            given.repetitions = std::atoi(argv[++i]);
        else
            given.sizes.push_back(std::atoi(argv[i]));
    }
    if (given.sizes.empty())
        given.sizes = std::move(sizes);
    return given;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Times
{
    std::vector<double> program;
    std::vector<double> baseline;
};

inline void printHeader(const char* program)
{
    std::printf("%-46s %10s %12s %8s\n", "case", program, "baseline ms", "ratio");
}

inline void printRow(const char* name, const Times& t)
{
    const double p = median(t.program);
    const double b = median(t.baseline);
    std::printf("%-46s %10.2f %12.2f %8.2f\n", name, p, b, p / b);
    std::fflush(stdout);
}

} // namespace bench
