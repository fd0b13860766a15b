#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace Toolkit {

// The single-instance slots of one scene, one per UniqueInstance type, so that two scenes side by side
// each have their own. A slot keeps what it was given until it is given another.
class UniqueInstances final : public engine::SceneSystem {
public:
    // The scene's slots, created on first use.
    static UniqueInstances& Of(engine::Scene& scene);

    template <class T>
    engine::Ref<T>& Slot() {
        const std::size_t index = IndexOf<T>();
        if (index >= slots_.size()) slots_.resize(index + 1);
        if (!slots_[index]) slots_[index] = std::make_unique<TypedSlot<T>>();
        return static_cast<TypedSlot<T>&>(*slots_[index]).ref;
    }

private:
    struct AnySlot {
        virtual ~AnySlot() = default;
    };
    template <class T>
    struct TypedSlot final : AnySlot {
        engine::Ref<T> ref;
    };

    static std::size_t NextIndex();
    template <class T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }

    std::vector<std::unique_ptr<AnySlot>> slots_;
};

} // namespace Toolkit
