#pragma once
// The ads policy records by region key ("default" or a lower-case country code), in the order
// they were added. Records are shared so that the record in force outlives a table rebuild.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/ads/object_ads_cf.h"

namespace mygame::sdk {

class RegionTable {
public:
    std::shared_ptr<ObjectAdsCf> find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // Replaces a record of the same key, else appends.
    void add(std::shared_ptr<ObjectAdsCf> record);
    void clear() {
        records_.clear();
        index_.clear();
    }
    size_t size() const { return records_.size(); }
    const std::vector<std::shared_ptr<ObjectAdsCf>>& records() const { return records_; }

private:
    std::vector<std::shared_ptr<ObjectAdsCf>> records_;
    std::unordered_map<std::string, size_t> index_;  // region key -> position in records_
};

}  // namespace mygame::sdk
