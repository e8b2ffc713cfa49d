// The tank skins: one model template per skin of the shop settings, "TankSkin0", "TankSkin1"...,
// each a low-poly tank of its silhouette in its colours whose root carries the Animator (the
// bool "isRun", the trigger "attack") and the TankTurret with its muzzle. GameScene registers
// them once; the tank shows a copy of one, and the shop's stage shows one of each.
#pragma once

#include "engine/core/World.h"

#include <string>
#include <vector>

namespace spinshot {

struct ShopSettings;

class TankSkins
{
public:
    static constexpr const char* kTemplatePrefix = "TankSkin";
    // Part names the clips and the shop look for.
    static constexpr const char* kHullName = "Hull";
    static constexpr const char* kTracksName = "Tracks";
    static constexpr const char* kTurretName = "Turret";
    static constexpr const char* kMuzzleName = "Muzzle";

    static std::string TemplateName(int skin);
    // Registers the template of every skin of `shop.models`, replacing those of an earlier
    // call.
    static void Register(World& world, const ShopSettings& shop);
    // The first `count` skins' templates, in card order; Register must have made them.
    static std::vector<Template> Templates(const World& world, int count);
};

}  // namespace spinshot
