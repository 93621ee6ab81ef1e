#pragma once
// Adds the services' components to the class registry, for content to name.
namespace mygame::sdk {

// The cross-promotion views (the HUD's promo button and row, the more-games list).
void registerPromoTypes();
// Every component of the services: the promotion's, the splash and the update prompt.
void registerServicesTypes();

}  // namespace mygame::sdk
