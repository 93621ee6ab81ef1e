#pragma once
// Hands the SDK central component (a module below) what its first-open wait asks of the ads
// orchestrator: set when the orchestrator wakes, cleared when it goes.
namespace mygame::sdk {

class AdsHelper;

void linkFirstOpenAds(AdsHelper& helper);
void unlinkFirstOpenAds();

}  // namespace mygame::sdk
