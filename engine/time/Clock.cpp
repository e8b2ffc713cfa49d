#include "engine/time/Clock.h"

#include <chrono>

namespace spinshot {

namespace {

double MonotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SteadyClock::SteadyClock() : startSeconds(MonotonicSeconds()) {}

double SteadyClock::NowSeconds()
{
    return MonotonicSeconds() - startSeconds;
}

}  // namespace spinshot
