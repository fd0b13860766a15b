#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Toolkit::Inventory {

// A typed key: a category of the enumeration E plus an id text, compared by value (the id by
// ordinal, case-sensitive comparison).
template <class E>
class TUTypeStrId {
public:
    static_assert(std::is_enum_v<E>);

    E type{};
    std::string id;

    TUTypeStrId() = default;
    TUTypeStrId(E type_, std::string id_) : type(type_), id(std::move(id_)) {}

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("id", id);
    }

    bool operator==(const TUTypeStrId& other) const { return type == other.type && id == other.id; }

    // Equal keys hash equally.
    std::size_t GetHashCode() const {
        const std::size_t typeHash =
            std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(type));
        return typeHash * 31u ^ std::hash<std::string>{}(id);
    }
};

} // namespace Toolkit::Inventory
