#pragma once
// Adds the cross-promotion components to the class registry, for content to name.
namespace mygame::sdk {

void registerPromoTypes();

}  // namespace mygame::sdk
