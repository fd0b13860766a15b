#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/services/RecordJson.h"

namespace Toolkit {

// Hashes a key by its GetHashCode() when it has one, else by std::hash.
struct DictionaryKeyHash {
    template <class K>
    std::size_t operator()(const K& key) const {
        if constexpr (requires { key.GetHashCode(); })
            return key.GetHashCode();
        else
            return std::hash<K>{}(key);
    }
};

// A map that a data file can hold: only the mirror lists `keys` and `values` are saved. The map
// enumerates its entries in the order their keys were first added.
template <class K, class V>
class SerializableDictionary {
public:
    std::vector<K> keys;
    std::vector<V> values;

    template <class Visitor>
    void Fields(Visitor& v) {
        const engine::RecordJsonStage stage = engine::StageOf(v);
        if (stage == engine::RecordJsonStage::Writing) OnBeforeSerialize();
        v("keys", keys);
        v("values", values);
        if (stage == engine::RecordJsonStage::Reading) OnAfterDeserialize();
    }

    // Before writing: the mirror lists take the entries, in enumeration order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // After reading: the map is rebuilt from the mirror lists, which must pair up one to one.
    void OnAfterDeserialize() {
        Clear();
        if (keys.size() != values.size())
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value "
                                     "types are serializable.");
        for (std::size_t i = 0; i < keys.size(); ++i)
            Add(keys[i], values[i]);
    }

    std::size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    const V* Find(const K& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }

    // Adds a new key; a key already present is an error.
    void Add(const K& key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Stores the value, adding the key at the end when absent.
    void Set(const K& key, V value) {
        if (V* stored = Find(key))
            *stored = std::move(value);
        else
            Add(key, std::move(value));
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const std::vector<std::pair<K, V>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, std::size_t, DictionaryKeyHash> index_;
};

} // namespace Toolkit
