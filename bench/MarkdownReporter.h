// The benchmark binary's report: the console table as usual, and with --markdown FILE the
// figures as Markdown tables for bench/results.md, the headless play by level first.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace spinshot {

class MarkdownReporter final : public benchmark::ConsoleReporter
{
public:
    explicit MarkdownReporter(std::filesystem::path file);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::filesystem::path file;
    std::vector<Run> runs;
};

}  // namespace spinshot
