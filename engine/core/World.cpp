#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

namespace spinshot {

namespace {

World* currentWorld = nullptr;

constexpr unsigned kHookBits[kHookListCount] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
constexpr int kUpdateList = 0;
constexpr int kFixedUpdateList = 1;
constexpr int kLateUpdateList = 2;

// Game-time comparisons of due times share the routines' tolerance.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

World::World(Clock& clock) : clock(&clock)
{
    assert(currentWorld == nullptr && "only one World may exist at a time");
    currentWorld = this;
    Time::Reset(clock.NowSeconds());
}

World::~World()
{
    // Tear down like a scene unload, persistent objects included, so OnDestroy runs. An index
    // loop: OnDisable may create objects while we walk.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->GetTransform().Parent() == nullptr && !objects[i]->destroyed)
            KillTree(*objects[i]);
    FreeDestroyed();
    objects.clear();
    currentWorld = nullptr;
}

World& World::Current()
{
    assert(currentWorld != nullptr && "no World exists");
    return *currentWorld;
}

bool World::Exists()
{
    return currentWorld != nullptr;
}

void World::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    frameHooks[phase].push_back(std::move(hook));
}

void World::RunPhase(FramePhase phase)
{
    auto it = frameHooks.find(phase);
    if (it == frameHooks.end())
        return;
    for (const auto& hook : it->second)
        hook();
}

void World::RunFrame()
{
    Time::BeginFrame(clock->NowSeconds());
    RunPhase(FramePhase::PollEvents);

    fixedAccumulator += Time::DeltaTime();
    double step = Time::FixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator + kTimeTolerance >= step && steps < maxFixedStepsPerFrame) {
        fixedAccumulator -= step;
        ++steps;
        Time::BeginFixedStep();
        RunHookList(kFixedUpdateList);
        RunPhase(FramePhase::AfterFixedStep);
        Time::EndFixedStep();
    }
    // Time beyond the step budget is dropped: a stalled frame must not snowball.
    fixedAccumulator = std::min(fixedAccumulator, step);

    RunStarts();
    RunPhase(FramePhase::DispatchInput);
    RunHookList(kUpdateList);
    routines.ResumeDue(false);
    RunDelayedCalls();
    RunHookList(kLateUpdateList);
    RunPhase(FramePhase::Render);
    routines.ResumeDue(true);

    double now = Time::GameTime();
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        DelayedDestroy entry = delayedDestroys[i];
        if (entry.dueTime <= now + kTimeTolerance) {
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            if (ObjectRegistry::IsAlive(entry.id))
                KillTree(*entry.object);
        } else {
            ++i;
        }
    }
    FreeDestroyed();
    if (!pendingScene.empty())
        CarryOutSceneLoad();
    RunPhase(FramePhase::FrameEnd);
}

GameObject& World::CreateObject(std::string name)
{
    objects.push_back(std::make_unique<GameObject>(*this, registry.Allocate(), std::move(name)));
    return *objects.back();
}

void World::Destroy(GameObject& object, float delaySeconds)
{
    if (object.destroyed)
        return;
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({object.Id(), &object, Time::GameTime() + delaySeconds});
        return;
    }
    KillTree(object);
}

void World::Destroy(Component& component)
{
    if (component.destroyed)
        return;
    DeactivateComponent(component);
    MarkDestroyed(component);
    destroyedComponents.push_back(&component);
}

void World::MarkDestroyed(Component& component)
{
    component.destroyed = true;
    registry.Kill(component.id);
    routines.StopAll(component);
    // The queues hold raw pointers: FreeDestroyed drops destroyed entries in one pass before
    // anything is freed (erasing here, one by one, made tearing down a big scene quadratic).
    if (component.startQueued || component.awakeQueued)
        queuesHoldDestroyed = true;
}

void World::KillTree(GameObject& object)
{
    if (object.ActiveInHierarchy())
        PropagateActivation(object, false);
    // Children first, so that a parent's OnDisable never meets a half-destroyed child.
    for (Transform* child : object.GetTransform().Children())
        if (!child->GetGameObject().destroyed)
            KillTree(child->GetGameObject());
    object.destroyed = true;
    registry.Kill(object.id);
    for (const auto& component : object.components)
        if (!component->destroyed)
            MarkDestroyed(*component);
    Transform* parent = object.GetTransform().Parent();
    if (parent == nullptr || !parent->GetGameObject().destroyed)
        destroyedRoots.push_back(&object);
}

void World::FreeDestroyed()
{
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    while (!destroyedRoots.empty() || !destroyedComponents.empty()) {
        if (queuesHoldDestroyed) {
            auto destroyedEntry = [](Component* component) { return component->destroyed; };
            std::erase_if(startQueue, destroyedEntry);
            std::erase_if(awakeQueue, destroyedEntry);
            queuesHoldDestroyed = false;
        }
        // The lists are kept from call to call (swapped out, so a nested call starts afresh):
        // a frame that frees a shot or an effect allocates nothing for the bookkeeping.
        std::vector<Component*> components;
        components.swap(freeScratch.components);
        components.swap(destroyedComponents);
        for (Component* component : components) {
            if (component->awoken)
                component->OnDestroy();
            auto& list = component->owner->components;
            registry.Release(component->id);
            std::erase_if(list, [component](const auto& c) { return c.get() == component; });
        }

        std::vector<GameObject*> roots;
        roots.swap(freeScratch.roots);
        roots.swap(destroyedRoots);
        // OnDestroy runs in the order the objects were destroyed (children before their parent),
        // not in hash order, so that runs repeat exactly.
        std::vector<GameObject*> doomedInOrder;
        doomedInOrder.swap(freeScratch.inOrder);
        std::vector<GameObject*> stack;
        stack.swap(freeScratch.stack);
        for (GameObject* root : roots) {
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* object = stack.back();
                stack.pop_back();
                if (object->freeing)
                    continue;
                object->freeing = true;
                doomedInOrder.push_back(object);
                const auto& children = object->GetTransform().Children();
                for (auto child = children.rbegin(); child != children.rend(); ++child)
                    stack.push_back(&(*child)->GetGameObject());
            }
        }
        for (GameObject* object : doomedInOrder)
            for (const auto& component : object->components)
                if (component->awoken)
                    component->OnDestroy();
        for (GameObject* root : roots)
            root->GetTransform().SetParent(nullptr, false);
        for (GameObject* object : doomedInOrder) {
            for (const auto& component : object->components)
                registry.Release(component->id);
            registry.Release(object->id);
        }
        std::erase_if(objects, [](const auto& object) { return object->freeing; });
        components.clear();
        roots.clear();
        doomedInOrder.clear();
        freeScratch.components.swap(components);
        freeScratch.roots.swap(roots);
        freeScratch.inOrder.swap(doomedInOrder);
        freeScratch.stack.swap(stack);
    }
}

void World::DontDestroyOnLoad(GameObject& object)
{
    object.GetTransform().Root().GetGameObject().persistent = true;
}

void World::PropagateActivation(GameObject& object, bool active)
{
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        // An Awake or OnEnable that switched the object off again leaves the rest asleep.
        if (active && !object.ActiveInHierarchy())
            return;
        Component& component = *object.components[i];
        if (active)
            ActivateComponent(component);
        else
            DeactivateComponent(component);
        if (object.destroyed)
            return;
    }
    auto& children = object.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->GetGameObject();
        if (child.activeSelf && !child.destroyed)
            PropagateActivation(child, active);
    }
}

void World::ActivateComponent(Component& component)
{
    if (component.destroyed)
        return;
    if (!component.awoken) {
        if (deferDepth > 0) {
            if (!component.awakeQueued) {
                component.awakeQueued = true;
                awakeQueue.push_back(&component);
            }
            return;
        }
        component.awoken = true;
        component.Awake();
        if (component.destroyed || !component.owner->ActiveInHierarchy())
            return;
    }
    if (component.enabled && !component.live)
        EnableComponent(component);
}

void World::DeactivateComponent(Component& component)
{
    if (component.live)
        DisableComponent(component);
}

void World::EnableComponent(Component& component)
{
    component.live = true;
    component.OnEnable();
    if (component.destroyed || !component.live)
        return;
    if (component.started) {
        AddToHookLists(component);
    } else if (!component.startQueued) {
        component.startQueued = true;
        startQueue.push_back(&component);
    }
}

void World::DisableComponent(Component& component)
{
    component.live = false;
    RemoveFromHookLists(component);
    routines.StopAll(component);
    component.OnDisable();
}

void World::EndDeferAwake()
{
    assert(deferDepth > 0 && "EndDeferAwake without BeginDeferAwake");
    if (--deferDepth > 0)
        return;
    while (!awakeQueue.empty()) {
        std::vector<Component*> queue;
        queue.swap(awakeQueue);
        for (Component* component : queue) {
            component->awakeQueued = false;
            if (!component->destroyed && component->owner->ActiveInHierarchy())
                ActivateComponent(*component);
        }
    }
}

void World::RunStarts()
{
    while (!startQueue.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue);
        for (Component* component : queue) {
            component->startQueued = false;
            if (component->destroyed || !component->live || component->started)
                continue;
            component->started = true;
            component->Start();
            if (!component->destroyed && component->live)
                AddToHookLists(*component);
        }
    }
}

void World::AddToHookLists(Component& component)
{
    for (int list = 0; list < kHookListCount; ++list) {
        if ((component.hooks & kHookBits[list]) == 0 || component.hookSlots[list] >= 0)
            continue;
        component.hookSlots[list] = static_cast<int>(hookLists[list].items.size());
        hookLists[list].items.push_back(&component);
    }
}

void World::RemoveFromHookLists(Component& component)
{
    for (int list = 0; list < kHookListCount; ++list) {
        int slot = component.hookSlots[list];
        if (slot < 0)
            continue;
        hookLists[list].items[static_cast<std::size_t>(slot)] = nullptr;
        ++hookLists[list].holes;
        component.hookSlots[list] = -1;
    }
}

void World::RunHookList(int list)
{
    std::vector<Component*>& items = hookLists[list].items;
    walkingList = list;
    // Components listed during the walk (re-enabled ones) wait for the next frame, so that
    // none is called twice in a frame and a component toggling itself cannot loop forever.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        if (component == nullptr)
            continue;
        if (list == kUpdateList)
            component->Update();
        else if (list == kFixedUpdateList)
            component->FixedUpdate();
        else
            component->LateUpdate();
    }
    walkingList = -1;
    CompactHookList(list);
}

void World::CompactHookList(int list)
{
    HookList& hookList = hookLists[list];
    if (hookList.holes == 0)
        return;
    std::size_t kept = 0;
    for (Component* component : hookList.items) {
        if (component == nullptr)
            continue;
        component->hookSlots[list] = static_cast<int>(kept);
        hookList.items[kept++] = component;
    }
    hookList.items.resize(kept);
    hookList.holes = 0;
}

void World::AddDelayedCall(const Component& owner, std::function<void()> call, float delaySeconds)
{
    delayedCalls.push_back({owner.Id(), &owner, Time::GameTime() + delaySeconds, std::move(call)});
}

void World::RunDelayedCalls()
{
    double now = Time::GameTime();
    for (std::size_t i = 0; i < delayedCalls.size();) {
        if (delayedCalls[i].dueTime > now + kTimeTolerance) {
            ++i;
            continue;
        }
        DelayedCall due = std::move(delayedCalls[i]);
        delayedCalls.erase(delayedCalls.begin() + static_cast<std::ptrdiff_t>(i));
        if (ObjectRegistry::IsAlive(due.owner) &&
            due.component->GetGameObject().ActiveInHierarchy())
            due.call();
    }
}

void World::RegisterTemplate(const std::string& name, TemplateFactory factory)
{
    // Replaced in place: Template values taken earlier point at the stored recipe.
    auto it = templates.find(name);
    if (it != templates.end())
        *it->second = std::move(factory);
    else
        templates[name] = std::make_unique<TemplateFactory>(std::move(factory));
}

bool World::HasTemplate(const std::string& name) const
{
    return templates.contains(name);
}

Template World::GetTemplate(const std::string& name) const
{
    auto it = templates.find(name);
    assert(it != templates.end() && "template is not registered");
    return Template(name, it->second.get());
}

GameObject& World::Instantiate(const Template& from, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent)
{
    assert(from.IsSet() && "spawning an unset template");
    BeginDeferAwake();
    GameObject& copy = (*from.factory)(*this);
    Transform& transform = copy.GetTransform();
    if (parent != nullptr)
        transform.SetParent(parent, false);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    EndDeferAwake();
    return copy;
}

GameObject& World::Instantiate(const Template& from, Transform* parent)
{
    assert(from.IsSet() && "spawning an unset template");
    BeginDeferAwake();
    GameObject& copy = (*from.factory)(*this);
    if (parent != nullptr)
        copy.GetTransform().SetParent(parent, false);
    EndDeferAwake();
    return copy;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder)
{
    scenes[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const
{
    return scenes.contains(name);
}

void World::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("Scene '{}' is not registered; the load is ignored", name);
        return;
    }
    pendingScene = name;
}

void World::LoadSceneNow(const std::string& name)
{
    LoadScene(name);
    if (!pendingScene.empty())
        CarryOutSceneLoad();
}

void World::CarryOutSceneLoad()
{
    std::string name = std::move(pendingScene);
    pendingScene.clear();
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->destroyed && object->GetTransform().Parent() == nullptr && !object->persistent)
            roots.push_back(object.get());
    for (GameObject* root : roots)
        KillTree(*root);
    std::erase_if(delayedDestroys,
                  [](const DelayedDestroy& entry) { return !ObjectRegistry::IsAlive(entry.id); });
    FreeDestroyed();
    activeScene = name;
    ++sceneLoadCount;
    BeginDeferAwake();
    scenes.at(name)(*this);
    EndDeferAwake();
}

void Destroy(GameObject& object, float delaySeconds)
{
    World::Current().Destroy(object, delaySeconds);
}

GameObject& Instantiate(const Template& from, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent)
{
    return World::Current().Instantiate(from, position, rotation, parent);
}

}  // namespace spinshot
