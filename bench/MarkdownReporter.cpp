#include "bench/MarkdownReporter.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace spinshot {
namespace {

constexpr const char* kPlayLevel = "PlayLevel/";

double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    auto found = run.counters.find(name);
    return found != run.counters.end() ? found->second.value : 0.0;
}

std::string UnitName(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return "ns";
    case benchmark::kMicrosecond:
        return "µs";
    case benchmark::kMillisecond:
        return "ms";
    case benchmark::kSecond:
        return "s";
    }
    return "?";
}

// The level of a PlayLevel run from its name, "PlayLevel/500/iterations:3000".
std::optional<int> LevelOf(const benchmark::BenchmarkReporter::Run& run)
{
    std::string name = run.benchmark_name();
    if (name.rfind(kPlayLevel, 0) != 0)
        return std::nullopt;
    return std::stoi(name.substr(std::string(kPlayLevel).size()));
}

}  // namespace

MarkdownReporter::MarkdownReporter(std::filesystem::path markdownFile)
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular),
      file(std::move(markdownFile))
{}

void MarkdownReporter::ReportRuns(const std::vector<Run>& report)
{
    ConsoleReporter::ReportRuns(report);
    for (const Run& run : report)
        if (!run.error_occurred && run.run_type == Run::RT_Iteration)
            runs.push_back(run);
}

void MarkdownReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ofstream out(file);
    out << "## Headless play by level\n\n"
        << "The game scene played by the bot on the fixed 1/60 s clock, 3000 frames after 600 of "
           "warm-up. A steady frame is one that loads no scene (a level that ends within the "
           "3000 frames builds the next one); game seconds per wall second count every frame.\n\n"
        << "| level | µs per steady frame | game s per wall s | allocations per steady frame | "
           "frames that allocate | cost vs level 1 |\n"
        << "|---:|---:|---:|---:|---:|---:|\n";
    std::optional<double> firstLevel;
    std::optional<double> lastLevel;
    int last = 0;
    double firstSpeed = 0.0;
    for (const Run& run : runs) {
        std::optional<int> level = LevelOf(run);
        if (!level)
            continue;
        double micros = Counter(run, "steady us/frame");
        if (*level == 1) {
            firstLevel = micros;
            firstSpeed = Counter(run, "game s per s");
        }
        lastLevel = micros;
        last = *level;
        out << fmt::format("| {} | {:.1f} | {:.0f} | {:.2f} | {:.0f} | {} |\n", *level, micros,
                           Counter(run, "game s per s"), Counter(run, "allocs/frame"),
                           Counter(run, "allocating frames"),
                           firstLevel ? fmt::format("{:.2f}x", micros / *firstLevel) : "-");
    }
    if (firstLevel && lastLevel && *firstLevel > 0.0) {
        out << fmt::format("\n| goal | measured | at most / at least | where it stands |\n"
                           "|---|---:|---:|---|\n"
                           "| headless, the bot at level 1, game s per wall s | {:.0f}x | at least "
                           "1000x | {} |\n"
                           "| level {} against level 1, µs per steady frame | {:.2f}x | at most "
                           "1.5x | {} |\n",
                           firstSpeed, firstSpeed >= 1000.0 ? "met" : "not met", last,
                           *lastLevel / *firstLevel,
                           *lastLevel / *firstLevel <= 1.5 ? "met" : "not met");
        for (const Run& run : runs)
            if (std::optional<int> level = LevelOf(run)) {
                double allocations = Counter(run, "allocs/frame");
                out << fmt::format("| heap allocations per steady frame, level {} | {:.2f} | 0 | "
                                   "{} |\n",
                                   *level, allocations, allocations == 0.0 ? "met" : "not met");
            }
    }
    out << "\n## Other headless benchmarks\n\n"
        << "| benchmark | CPU time | counters |\n|---|---:|---|\n";
    for (const Run& run : runs) {
        if (LevelOf(run))
            continue;
        std::string counters;
        for (const auto& [name, counter] : run.counters)
            counters +=
                fmt::format("{}{} {:.4g}", counters.empty() ? "" : ", ", name, counter.value);
        out << fmt::format("| {} | {:.2f} {} | {} |\n", run.benchmark_name(),
                           run.GetAdjustedCPUTime(), UnitName(run.time_unit), counters);
    }
    if (!out)
        std::fprintf(stderr, "bench: could not write %s\n", file.string().c_str());
}

}  // namespace spinshot
