#include "game/shop/SelectTank.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/MovePlayer.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/shop/BlockContent.h"

namespace spinshot {

void SelectTank::Start()
{
    if (!SaveManager::HasKey("CurrentSkin"))
        return;
    int skin = SaveManager::LoadInt("CurrentSkin", 0);
    if (skin >= 0 && skin < static_cast<int>(models.size()) && BlockContent::IsOwned(skin)) {
        ShowTank(skin);
        return;
    }
    // A damaged store or a skin this version lacks: the first tank, every player's, is shown.
    Log::Warning("The stored 'CurrentSkin' was {}, not a skin owned; it is set to 0", skin);
    SaveManager::SaveValue("CurrentSkin", 0);
}

void SelectTank::ShowTank(int index)
{
    if (index < 0 || index >= static_cast<int>(models.size()) ||
        !models[static_cast<std::size_t>(index)].IsSet()) {
        Log::Warning("no tank model for skin {}", index);
        return;
    }
    if (GameObject* shown = currentModel.Get())
        GetWorld().Destroy(*shown);
    GameObject& model =
        GetWorld().Instantiate(models[static_cast<std::size_t>(index)], &GetTransform());
    currentModel = Handle<GameObject>(&model);
    Transform& placement = model.GetTransform();
    placement.SetLocalScale(glm::vec3(modelScale));
    glm::vec3 position = placement.LocalPosition();
    placement.SetLocalPosition({position.x, modelHeight, position.z});

    TankTurret* turret = model.GetComponentInChildren<TankTurret>();
    if (turret == nullptr) {
        Log::Warning("tank model {} has no turret: the tank cannot shoot", index);
        return;
    }
    if (ShootingPlayer* shooter = GetGameObject().GetComponent<ShootingPlayer>())
        shooter->turret = Handle<TankTurret>(turret);
    MovePlayer::Instance().tankAnimation = turret->animation;
}

}  // namespace spinshot
