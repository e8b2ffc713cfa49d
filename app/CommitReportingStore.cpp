#include "app/CommitReportingStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace spinshot {

namespace {

std::string Encode(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || c == '%' || c == '=')
            encoded += fmt::format("%{:02X}", byte);
        else
            encoded += c;
    }
    return encoded;
}

}  // namespace

std::optional<int> CommitReportingStore::DescriptorFromEnvironment()
{
    const char* text = std::getenv(kEnvironmentVariable);
    if (text == nullptr)
        return std::nullopt;
    std::string_view value(text);
    int descriptor = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), descriptor);
    if (error != std::errc() || end != value.data() + value.size() || descriptor < 0) {
        Log::Warning("{}='{}' is not a file descriptor number; commits are not reported",
                     kEnvironmentVariable, value);
        return std::nullopt;
    }
    return descriptor;
}

CommitReportingStore::CommitReportingStore(std::unique_ptr<PreferenceStore> wrapped,
                                           int reportDescriptor)
    : store(std::move(wrapped)), descriptor(reportDescriptor)
{}

void CommitReportingStore::SetInt(std::string_view key, int value)
{
    store->SetInt(key, value);
    Note(key, fmt::format("int:{}", value));
}

void CommitReportingStore::SetFloat(std::string_view key, float value)
{
    store->SetFloat(key, value);
    Note(key, fmt::format("float:{}", value));
}

void CommitReportingStore::SetString(std::string_view key, std::string_view value)
{
    store->SetString(key, value);
    Note(key, "string:" + Encode(value));
}

int CommitReportingStore::GetInt(std::string_view key, int defaultValue) const
{
    return store->GetInt(key, defaultValue);
}

float CommitReportingStore::GetFloat(std::string_view key, float defaultValue) const
{
    return store->GetFloat(key, defaultValue);
}

std::string CommitReportingStore::GetString(std::string_view key,
                                            std::string_view defaultValue) const
{
    return store->GetString(key, defaultValue);
}

bool CommitReportingStore::HasKey(std::string_view key) const
{
    return store->HasKey(key);
}

void CommitReportingStore::DeleteKey(std::string_view key)
{
    store->DeleteKey(key);
    Note(key, "-");
}

bool CommitReportingStore::Commit()
{
    if (!pending)
        return store->Commit();
    ++commits;
    std::string begin = fmt::format("begin {}", commits);
    for (const auto& [key, value] : written)
        begin += fmt::format(" {}={}", Encode(key), value);
    Report(begin + "\n");
    bool landed = store->Commit();
    Report(fmt::format("{} {}\n", landed ? "done" : "failed", commits));
    pending = !landed;
    return landed;
}

void CommitReportingStore::Note(std::string_view key, std::string value)
{
    auto found = written.find(key);
    if (found == written.end())
        written.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    pending = true;
}

void CommitReportingStore::Report(const std::string& line)
{
    // A line of up to PIPE_BUF bytes reaches a pipe whole; a longer one may be cut short by a
    // kill, and the reader drops a last line that has no newline.
    std::size_t sent = 0;
    while (sent < line.size() && !reportFailed) {
        ssize_t result = write(descriptor, line.data() + sent, line.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else if (result < 0 && errno != EINTR) {
            reportFailed = true;
            Log::Warning("Could not report a commit on descriptor {}: {}", descriptor,
                         std::strerror(errno));
        }
    }
}

}  // namespace spinshot
