#pragma once

#include "platform/core/RunSeed.h"
#include "platform/core/SeededGenerator.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Ref.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class Character;
class CoreController;

// How well the bot plays. Expert is the measure of a skilled player; Novice plays like a first-time
// player (late, imprecise, delivering in big batches, blind to threats); Idle never touches the arena.
enum class BotSkill { Expert, Novice, Idle };

// "expert", "novice" or "idle"; nothing for any other name.
std::optional<BotSkill> BotSkillNamed(std::string_view name);

// A simple scripted player for the player's team. Every frame it picks a target (the nearest free
// good burger, or its own drop zone once its stack is worth delivering), keeps clear of runners that
// carry more, and steers with one finger through the same touch source a real finger would use.
// Its random draws come from the engine's global source, so a seeded run repeats.
// Call Update once per frame, before the frame reads its input.
class AutoPlayer {
public:
    // The bot shares its finger with whoever installed it as the input source.
    AutoPlayer(engine::Ref<CoreController> core, std::shared_ptr<engine::ScriptedTouchSource> touches,
               BotSkill skill = BotSkill::Expert);

    void Update();

    BotSkill Skill() const { return skill_; }

    // Landed items (net of bad food) that make a stack worth delivering.
    int deliverAt = 6;

    // The novice: how late it reacts, how far off its path it steers, and the stack it waits for.
    static constexpr float kNoviceReactionSeconds = 0.3f;
    static constexpr float kNoviceMaxErrorDegrees = 20.0f;
    static constexpr int kNoviceDeliverAt = 5;

private:
    struct PastHeading {
        float at = 0;
        engine::Vec3 direction;
    };

    // The player's runner while it obeys input; none otherwise.
    Character* Runner() const;
    engine::Vec3 ChooseTarget(const Character& me) const;
    bool WorthDelivering(const Character& me) const;
    bool RivalNearlyFull() const;
    bool NearestFreeFood(const Character& me, engine::Vec3& found) const;
    engine::Vec3 NearestSpawner(engine::Vec3 from) const;
    bool Threatens(const Character& other, const Character& me) const;
    // The flat direction to go: along the planned path, bent away from bigger stacks.
    engine::Vec3 Heading(const Character& me, engine::Vec3 target);
    engine::Vec3 NextCorner(engine::Vec3 from, engine::Vec3 target);
    engine::Vec3 AwayFromThreats(const Character& me) const;
    // The novice's hand: the heading of a moment ago, turned by its current error.
    engine::Vec3 Late(engine::Vec3 heading);
    engine::Vec3 Imprecise(engine::Vec3 heading);
    void Steer(engine::Vec3 heading);
    void Lift();

    engine::Ref<CoreController> core_; // nothing is steered once it is gone
    std::shared_ptr<engine::ScriptedTouchSource> touches_;
    BotSkill skill_;
    // The headings of the last frames, oldest overwritten first: enough for the reaction delay at
    // any frame rate the game runs at.
    std::array<PastHeading, 64> recent_{};
    std::size_t recentNext_ = 0, recentCount_ = 0;
    float errorRadians_ = 0;
    float errorUntil_ = -1;
    // The bot's own draws, from the run's seed: they repeat with it, and a replay without the bot
    // leaves the game's random source exactly as it was.
    engine::SeededGenerator random_{engine::RunSeed::NextGeneratorSeed()};
    engine::NavMeshPath path_; // reused, so planning does not allocate once it has grown
    engine::Vec3 plannedTarget_;
    float plannedAt_ = -1;
    bool touching_ = false;     // a touch is down, or queued to go down
    engine::Vec2 fingerOffset_; // from the touch-down point, pixels
};
