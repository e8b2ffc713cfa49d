#include "game/ui/StartHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/SelectTank.h"

#include <glm/common.hpp>

namespace spinshot {

namespace {

bool Overlap(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void StartHint::Start()
{
    if (const RectTransform* rect = GetGameObject().GetComponent<RectTransform>())
        homePosition = rect->AnchoredPosition();
}

void StartHint::MeasureModel(GameObject& model)
{
    measured = Handle<GameObject>(model);
    boxes.clear();
    std::vector<MeshFilter*> filters;
    model.GetComponentsInChildren<MeshFilter>(filters);
    boxes.reserve(filters.size());
    for (MeshFilter* filter : filters)
        if (filter->mesh != nullptr && !filter->mesh->vertices.empty())
            boxes.push_back(
                {Handle<MeshFilter>(filter), filter->mesh->BoundsMin(), filter->mesh->BoundsMax()});
}

bool StartHint::TankScreenRect(Rect& out)
{
    const SelectTank* skins = tank.Get();
    const Camera* camera = view.Get();
    GameObject* model = skins != nullptr ? skins->currentModel.Get() : nullptr;
    if (model == nullptr || camera == nullptr)
        return false;
    if (measured.Get() != model)
        MeasureModel(*model);
    glm::vec2 screen = Canvas::ScreenSizeOf(GetWorld());
    bool any = false;
    for (const Box& box : boxes) {
        const MeshFilter* filter = box.part.Get();
        if (filter == nullptr || !filter->GetGameObject().ActiveInHierarchy())
            continue;
        const Transform& part = filter->GetTransform();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local{(corner & 1) != 0 ? box.max.x : box.min.x,
                            (corner & 2) != 0 ? box.max.y : box.min.y,
                            (corner & 4) != 0 ? box.max.z : box.min.z};
            glm::vec3 seen = camera->WorldToViewportPoint(part.TransformPoint(local));
            if (seen.z <= 0.0f)
                continue;
            // Viewport y grows up the picture; the screen's down.
            glm::vec2 point{seen.x * screen.x, (1.0f - seen.y) * screen.y};
            out =
                any ? Rect{glm::min(out.min, point), glm::max(out.max, point)} : Rect{point, point};
            any = true;
        }
    }
    return any;
}

void StartHint::LateUpdate()
{
    const PanelGroup* shown = overlay.Get();
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || (shown != nullptr && shown->Alpha() <= 0.0f))
        return;
    Rect tankRect;
    if (!TankScreenRect(tankRect)) {
        rect->SetAnchoredPosition(homePosition);
        atHome = true;
        return;
    }
    glm::vec2 perUnit = rect->PixelsPerUnit();
    float clearance = clearanceUnits * perUnit.y;
    Rect guarded{tankRect.min - clearance, tankRect.max + clearance};

    // Where the hint shows from its own place: its rect moved by what lies between the two.
    glm::vec2 offset = (homePosition - rect->AnchoredPosition()) * perUnit;
    Rect home{rect->ScreenRect().min + offset, rect->ScreenRect().max + offset};
    atHome = !Overlap(home, guarded);
    if (atHome) {
        rect->SetAnchoredPosition(homePosition);
        return;
    }
    // Just above the tank, its bottom edge a clearance over the tank's top.
    float lift = (home.max.y - guarded.min.y) / perUnit.y;
    rect->SetAnchoredPosition(homePosition - glm::vec2(0.0f, lift));
}

}  // namespace spinshot
