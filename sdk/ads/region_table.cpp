/*
 * Keeps records in the order they were added, with an index from region key to position.
 */
#include "sdk/ads/region_table.h"

namespace mygame::sdk {

std::shared_ptr<ObjectAdsCf> RegionTable::find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : records_[it->second];
}

void RegionTable::add(std::shared_ptr<ObjectAdsCf> record) {
    // A new key gets the next position; a known key keeps its place and only its record is
    // swapped.
    auto [it, added] = index_.emplace(record->countrycode, records_.size());
    if (added) records_.push_back(std::move(record));
    else records_[it->second] = std::move(record);
}

}  // namespace mygame::sdk
