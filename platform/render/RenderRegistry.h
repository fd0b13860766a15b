#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class WorldText;

// The enabled components of one kind, in no particular order. A component joins in its OnEnable and
// leaves in its OnDisable, so the renderer never walks the scene. Both are O(1): the list keeps each
// member's position by its object-table slot and fills a gap with the last member.
template <class T>
class RenderList {
public:
    void Add(T& component);
    void Remove(T& component);
    bool Contains(const T& component) const;
    const std::vector<Ref<T>>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }

private:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;
    std::vector<Ref<T>> items_;
    std::vector<std::uint32_t> positionBySlot_;
};

// What the renderer draws in the current scene: its RenderWorld's lists.
class RenderRegistry {
public:
    static RenderList<MeshRenderer>& Meshes();
    static RenderList<SkinnedMeshRenderer>& SkinnedMeshes();
    static RenderList<SpriteRenderer>& Sprites();
    static RenderList<ParticleSystem>& Particles();
    static RenderList<WorldText>& Texts();
};

template <class T>
void RenderList<T>::Add(T& component) {
    const std::uint32_t slot = component.Handle().slot;
    if (slot >= positionBySlot_.size()) positionBySlot_.resize(slot + 1, kAbsent);
    if (positionBySlot_[slot] != kAbsent) return;
    positionBySlot_[slot] = static_cast<std::uint32_t>(items_.size());
    items_.emplace_back(&component);
}

template <class T>
void RenderList<T>::Remove(T& component) {
    const std::uint32_t slot = component.Handle().slot;
    if (!Contains(component)) return;
    const std::uint32_t position = positionBySlot_[slot];
    const Ref<T> last = items_.back();
    items_[position] = last;
    positionBySlot_[last.Handle().slot] = position;
    items_.pop_back();
    positionBySlot_[slot] = kAbsent;
}

template <class T>
bool RenderList<T>::Contains(const T& component) const {
    const std::uint32_t slot = component.Handle().slot;
    return slot < positionBySlot_.size() && positionBySlot_[slot] != kAbsent;
}

} // namespace engine
