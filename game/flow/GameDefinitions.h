#pragma once

#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/core/RandomPoolElement.h"

// The plain records of the game's rules, held by CoreDef and ProgressionDef. They are authored in
// content and only read at run time. Templates are refs to the root object of a template; section
// templates are refs to the Section component on that root.

// Only declared: Section's header reaches this one through CoreBehaviour. Code that visits the fields
// of a record holding sections includes "game/level/Section.h".
class AI;
class ItemFood;
class Player;
class Princess;
class Section;

struct PlayerDef {
    engine::Ref<Player> template_; // the player's runner, once per level for team 0
    float maxMoveSpeed = 0;        // units/s; also where the run animation is full

    template <class V>
    void Fields(V& v) {
        v("template", template_);
        v("maxMoveSpeed", maxMoveSpeed);
    }
};

struct AiDef {
    engine::Ref<AI> template_;               // one AI runner per AI team
    float delaybetweenRepath = 0;            // s; not read by the game
    float repathDelay = 0;                   // s; path age after which an AI plans again
    float rdmDist = 0;                       // not read by the game
    float maxMoveSpeed = 0;                  // units/s
    engine::Vec2 minMaxBeforeDrop;           // items collected before heading to the drop zone
    float chanceToGoToRandomPosition = 0.1f; // 0..1

    template <class V>
    void Fields(V& v) {
        v("template", template_);
        v("delaybetweenRepath", delaybetweenRepath);
        v("repathDelay", repathDelay);
        v("rdmDist", rdmDist);
        v("maxMoveSpeed", maxMoveSpeed);
        v("minMaxBeforeDrop", minMaxBeforeDrop);
        v("chanceToGoToRandomPosition", chanceToGoToRandomPosition);
    }
};

struct PrincessDef {
    engine::Ref<Princess> template_; // one princess per team
    int maxFood = 0;                 // food count that fills a princess and decides the level
    float maxBlendShape = 0;         // not read by the game

    template <class V>
    void Fields(V& v) {
        v("template", template_);
        v("maxFood", maxFood);
        v("maxBlendShape", maxBlendShape);
    }
};

struct TeamDef {
    engine::Colour color{0, 0, 0, 0};
    engine::Ref<engine::Material> materialCharacter;
    engine::Ref<engine::Material> materialPrincess;
    engine::Ref<engine::Material> materialPlatform;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("materialCharacter", materialCharacter);
        v("materialPrincess", materialPrincess);
        v("materialPlatform", materialPlatform);
    }
};

struct ItemDef {
    engine::Ref<ItemFood> template_;      // the food item the spawners make
    float timerSpawnItem = 0;             // s, base delay of a normal spawner
    float timerSpawnItemAlways = 0;       // s, base delay of an always-spawning spawner
    float timerSpawnItemRandomAdd = 0.5f; // s, upper bound of the random delay added to either
    float timebeforeDisableRigidbody = 0; // s after a throw-out until the body stops simulating
    float forceImpulseUp = 0;             // upward part of the throw-out impulse
    engine::Vec2 minMaxForceImpulseDir;   // range of its horizontal strength

    template <class V>
    void Fields(V& v) {
        v("template", template_);
        v("timerSpawnItem", timerSpawnItem);
        v("timerSpawnItemAlways", timerSpawnItemAlways);
        v("timerSpawnItemRandomAdd", timerSpawnItemRandomAdd);
        v("timebeforeDisableRigidbody", timebeforeDisableRigidbody);
        v("forceImpulseUp", forceImpulseUp);
        v("minMaxForceImpulseDir", minMaxForceImpulseDir);
    }
};

struct CoreCurrenciesDef {
    int currencyMultiplier = 0; // applied once to a level's coins when they are multiplied

    template <class V>
    void Fields(V& v) {
        v("currencyMultiplier", currencyMultiplier);
    }
};

// `element` is a section difficulty, `weight` its weight in the draw.
struct DifficultyPoolElem : Toolkit::RandomPoolElement<int> {};

// One row of the level table.
struct LevelDef {
    int levelCount = 0;   // consecutive level indices this row covers
    int nbrAI = 1;        // AI teams; the level has nbrAI + 1 teams
    int sectionCount = 0; // sections of a generated level, initial and final included
    std::vector<DifficultyPoolElem> randomDiffPool;
    std::vector<DifficultyPoolElem> randomDiffPoolAlt; // odd positions, when not empty
    std::vector<engine::Ref<Section>> forcedSections;  // replace the draw when not empty

    template <class V>
    void Fields(V& v) {
        v("levelCount", levelCount);
        v("nbrAI", nbrAI);
        v("sectionCount", sectionCount);
        v("randomDiffPool", randomDiffPool);
        v("randomDiffPoolAlt", randomDiffPoolAlt);
        v("forcedSections", forcedSections);
    }
};
