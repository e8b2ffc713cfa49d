// The running game: every scene object, the frame loop, scenes, templates, routines and
// delayed calls. One World exists at a time; engine and game code reach it through Current.
// Platform layers (input, physics, rendering, the store) plug into the loop as frame hooks.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/time/Clock.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace spinshot {

// Where a hook runs in a frame; see the frame loop in World::RunFrame.
enum class FramePhase
{
    PollEvents,      // before the fixed steps: queue platform input
    AfterFixedStep,  // after each fixed step's FixedUpdate: collision detection
    DispatchInput,   // after Start, before Update: UI and pointer event dispatch
    Render,          // after LateUpdate
    FrameEnd,        // after destruction and scene loads: make stored values durable
};

using TemplateFactory = std::function<GameObject&(World&)>;
using SceneBuilder = std::function<void(World&)>;

// A named recipe for an object tree; spawning it builds a fresh copy.
class Template
{
public:
    Template() = default;
    Template(std::string name, const TemplateFactory* factory)
        : name(std::move(name)), factory(factory)
    {}
    const std::string& Name() const { return name; }
    bool IsSet() const { return factory != nullptr; }

private:
    friend class World;
    std::string name;
    const TemplateFactory* factory = nullptr;
};

class World
{
public:
    explicit World(Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // One frame: events, fixed steps (FixedUpdate, contacts), Start, input dispatch, Update,
    // routines and delayed calls, LateUpdate, render, end-of-frame routines, destruction and
    // scene loads, frame end.
    void RunFrame();
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    int maxFixedStepsPerFrame = 8;

    GameObject& CreateObject(std::string name);
    // Destruction is logical at once (no further hooks, handles read null, OnDisable runs);
    // memory is freed and OnDestroy runs at the end of the frame. With a delay, in game seconds.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    // The object's root survives scene loads from now on.
    void DontDestroyOnLoad(GameObject& object);

    // The first component of type T on an active object, in creation order.
    template <typename T> T* FindObjectOfType() const
    {
        for (const auto& object : objects)
            if (!object->destroyed && object->ActiveInHierarchy())
                if (T* found = object->GetComponent<T>())
                    return found;
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType() const
    {
        std::vector<T*> found;
        for (const auto& object : objects)
            if (!object->destroyed && object->ActiveInHierarchy())
                if (T* component = object->GetComponent<T>())
                    found.push_back(component);
        return found;
    }
    std::size_t ObjectCount() const { return objects.size(); }

    void RegisterTemplate(const std::string& name, TemplateFactory factory);
    bool HasTemplate(const std::string& name) const;
    Template GetTemplate(const std::string& name) const;
    // Builds a copy at a world position and rotation, optionally under a parent; its
    // components wake once the whole copy is built and placed.
    GameObject& Instantiate(const Template& from, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // Builds a copy at the placement its recipe gives.
    GameObject& Instantiate(const Template& from, Transform* parent = nullptr);

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // The load happens at the end of the current frame.
    void LoadScene(const std::string& name);
    // Loads at once; for start-up, outside the frame loop.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    int SceneLoadCount() const { return sceneLoadCount; }

    // Components created while deferred wait with Awake until the outermost scope ends, so a
    // builder can set their fields first.
    void BeginDeferAwake() { ++deferDepth; }
    void EndDeferAwake();

    RoutineScheduler& Routines() { return routines; }

    // Platform services looked up by type (collision world, pointer input, renderer...).
    template <typename T> void SetService(T* service) { services[typeid(T)] = service; }
    template <typename T> T* Service() const
    {
        auto it = services.find(typeid(T));
        return it != services.end() ? static_cast<T*>(it->second) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct HookList
    {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    struct DelayedCall
    {
        ObjectId owner;
        const Component* component;  // read only while owner is alive
        double dueTime;
        std::function<void()> call;
    };
    struct DelayedDestroy
    {
        ObjectId id;
        GameObject* object;
        double dueTime;
    };

    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void PropagateActivation(GameObject& object, bool active);
    void AddToHookLists(Component& component);
    void RemoveFromHookLists(Component& component);
    void RunHookList(int list);
    void CompactHookList(int list);
    void RunStarts();
    void RunDelayedCalls();
    void RunPhase(FramePhase phase);
    void KillTree(GameObject& object);
    void MarkDestroyed(Component& component);
    void FreeDestroyed();
    void CarryOutSceneLoad();
    void AddDelayedCall(const Component& owner, std::function<void()> call, float delaySeconds);

    Clock* clock;
    ObjectRegistry registry;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<GameObject>> objects;
    HookList hookLists[kHookListCount];
    int walkingList = -1;
    std::vector<Component*> awakeQueue;
    std::vector<Component*> startQueue;
    int deferDepth = 0;
    bool queuesHoldDestroyed = false;
    std::vector<GameObject*> destroyedRoots;
    std::vector<Component*> destroyedComponents;
    // FreeDestroyed's working lists, kept with their storage between frames.
    struct FreeScratch
    {
        std::vector<Component*> components;
        std::vector<GameObject*> roots;
        std::vector<GameObject*> inOrder;
        std::vector<GameObject*> stack;
    };
    FreeScratch freeScratch;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<DelayedCall> delayedCalls;
    std::map<FramePhase, std::vector<std::function<void()>>> frameHooks;
    std::unordered_map<std::type_index, void*> services;
    std::map<std::string, std::unique_ptr<TemplateFactory>> templates;
    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string pendingScene;
    int sceneLoadCount = 0;
    double fixedAccumulator = 0.0;
    bool quitRequested = false;
};

// Shorthands for game code, acting on the current world.
void Destroy(GameObject& object, float delaySeconds = 0.0f);
GameObject& Instantiate(const Template& from, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace spinshot
