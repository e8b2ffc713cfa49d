// An event with listeners. Listeners wired by a scene builder are kept apart from listeners
// added by code, so that "remove every listener added by code" leaves the scene's wiring.
// Invoke is safe against listeners that add or remove listeners while it runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace spinshot {

using ListenerId = std::uint32_t;

template <typename... Args> class Signal
{
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    // Wiring made by the scene builder; survives RemoveAllListeners.
    ListenerId AddSceneListener(Listener listener) { return Add(std::move(listener), true); }

    void RemoveListener(ListenerId id)
    {
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    // Removes every listener added by code; the scene's wiring stays.
    void RemoveAllListeners()
    {
        std::erase_if(entries, [](const Entry& entry) { return !entry.fromScene; });
    }
    std::size_t ListenerCount() const { return entries.size(); }

    // Scene listeners run first, then code listeners, each in the order they were added.
    void Invoke(Args... args)
    {
        std::vector<Entry> snapshot = entries;
        for (bool sceneFirst : {true, false})
            for (const Entry& entry : snapshot)
                if (entry.fromScene == sceneFirst && IsListed(entry.id))
                    entry.listener(args...);
    }

private:
    struct Entry
    {
        ListenerId id;
        bool fromScene;
        Listener listener;
    };

    ListenerId Add(Listener listener, bool fromScene)
    {
        ListenerId id = ++lastId;
        entries.push_back({id, fromScene, std::move(listener)});
        return id;
    }
    bool IsListed(ListenerId id) const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    }

    std::vector<Entry> entries;
    ListenerId lastId = 0;
};

}  // namespace spinshot
