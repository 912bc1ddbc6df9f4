#pragma once
// Lookup that never fails and never adds: a missing key gives the value type's default.
#include <map>
#include <unordered_map>

namespace DictionaryExtension {

template <class Map, class Key>
typename Map::mapped_type TryGet(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace DictionaryExtension
