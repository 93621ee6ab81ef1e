#include "sdk/ads/region_table.h"

namespace mygame::sdk {

std::shared_ptr<ObjectAdsCf> RegionTable::find(const std::string& key) const {
    for (const auto& r : records_)
        if (r->countrycode == key) return r;
    return nullptr;
}

void RegionTable::add(std::shared_ptr<ObjectAdsCf> record) {
    for (auto& r : records_)
        if (r->countrycode == record->countrycode) {
            r = std::move(record);
            return;
        }
    records_.push_back(std::move(record));
}

}  // namespace mygame::sdk
