// An event with listeners. Listeners wired by a scene builder are kept apart from listeners
// added by code, so that "remove every listener added by code" leaves the scene's wiring.
// Invoke is safe against listeners that add or remove listeners while it runs, and allocates
// nothing: events fire every frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spinshot {

using ListenerId = std::uint32_t;

template <typename... Args> class Signal
{
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copy gets listeners of its own, so that a copied listener's state is not shared.
    Signal(const Signal& other) : entries(Copy(other.entries)), lastId(other.lastId) {}
    Signal& operator=(const Signal& other)
    {
        if (this != &other) {
            entries = Copy(other.entries);
            lastId = other.lastId;
        }
        return *this;
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;
    ~Signal() = default;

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
    bool HasListener(ListenerId id) const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    }

    // Scene listeners run first, then code listeners, each in the order they were added. A
    // listener added meanwhile waits for the next Invoke; one removed meanwhile is not called.
    void Invoke(Args... args)
    {
        const ListenerId lastAtStart = lastId;
        for (bool sceneFirst : {true, false}) {
            // Entries stay sorted by id, so the walk goes on from the last id called even when
            // a listener changed the list under it.
            ListenerId called = 0;
            for (;;) {
                auto next = std::upper_bound(
                    entries.begin(), entries.end(), called,
                    [](ListenerId id, const Entry& entry) { return id < entry.id; });
                while (next != entries.end() && next->fromScene != sceneFirst)
                    ++next;
                if (next == entries.end() || next->id > lastAtStart)
                    break;
                called = next->id;
                // Held while it runs: the listener may remove itself.
                std::shared_ptr<Listener> listener = next->listener;
                (*listener)(args...);
            }
        }
    }

private:
    struct Entry
    {
        ListenerId id;
        bool fromScene;
        std::shared_ptr<Listener> listener;
    };

    static std::vector<Entry> Copy(const std::vector<Entry>& from)
    {
        std::vector<Entry> copied;
        copied.reserve(from.size());
        for (const Entry& entry : from)
            copied.push_back(
                {entry.id, entry.fromScene, std::make_shared<Listener>(*entry.listener)});
        return copied;
    }

    ListenerId Add(Listener listener, bool fromScene)
    {
        ListenerId id = ++lastId;
        entries.push_back({id, fromScene, std::make_shared<Listener>(std::move(listener))});
        return id;
    }

    std::vector<Entry> entries;
    ListenerId lastId = 0;
};

}  // namespace spinshot
