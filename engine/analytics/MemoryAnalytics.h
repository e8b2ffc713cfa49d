// The analytics service of tests and of headless runs without a data folder: it keeps what it
// was told in memory and writes nothing.
#pragma once

#include "engine/analytics/GameAnalytics.h"

namespace spinshot {

class World;

class MemoryAnalytics final : public GameAnalytics
{
public:
    // Registers itself as the world's analytics service until destroyed.
    explicit MemoryAnalytics(World& world);
    ~MemoryAnalytics() override;
    MemoryAnalytics(const MemoryAnalytics&) = delete;
    MemoryAnalytics& operator=(const MemoryAnalytics&) = delete;

    void Initialize() override { ++initializeCalls; }

    // Calls of Initialize, the first one included.
    int InitializeCalls() const { return initializeCalls; }
    bool SessionStarted() const { return initializeCalls > 0; }

private:
    World* world;
    int initializeCalls = 0;
};

}  // namespace spinshot
