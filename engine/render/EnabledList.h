// The components of one type that are enabled on active objects right now, kept up to date by
// the components' own OnEnable and OnDisable, so that the renderer walks only what it draws and
// inactive objects cost it nothing. T declares `int enabledSlot = -1` and befriends this class.
#pragma once

#include <cassert>
#include <vector>

namespace spinshot {

template <typename T> class EnabledList
{
public:
    // Any order: a removal moves the last item into the gap.
    static const std::vector<T*>& Items() { return items; }

    static void Add(T& item)
    {
        assert(item.enabledSlot < 0 && "EnabledList::Add of an item already listed");
        item.enabledSlot = static_cast<int>(items.size());
        items.push_back(&item);
    }

    // Harmless for an item not listed, so destructors may call it too.
    static void Remove(T& item)
    {
        if (item.enabledSlot < 0)
            return;
        T* last = items.back();
        items[static_cast<std::size_t>(item.enabledSlot)] = last;
        last->enabledSlot = item.enabledSlot;
        items.pop_back();
        item.enabledSlot = -1;
    }

private:
    static inline std::vector<T*> items;
};

}  // namespace spinshot
