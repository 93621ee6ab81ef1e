#pragma once
// Adds the in-house open ad's views to the class registry, for content.
namespace mygame::sdk {

void registerOpenAdsTypes();

}  // namespace mygame::sdk
