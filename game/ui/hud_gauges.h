#pragma once
// The HUD's gauges of what the player must know at a glance: the hero's hit points, the boss's
// health with its name in boss levels, the suitcases opened in collection levels, and the level
// track's numbers with the boss level marked. The gauges only read the characters and the
// suitcases each frame; the rules stay with them. A collection level's clear banner waits for
// its last suitcase, since the map has no enemy to clear.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_stage.h"
#include "game/ui/list_boss_data.h"

class HealthController;
class ValiController;

// How full a gauge is: current over max, within 0..1; an empty max reads as empty.
float gaugeFill(float current, float max);
// "75/100", hit points rounded up so a hero with any life left never reads 0.
std::string hitPointsText(float current, float max);

// One slot of the level track: the level's number over all stages, whether it is played,
// being played or ahead, and whether the boss waits there.
enum class TrackMark { Played, Current, Ahead };
struct TrackSlot {
    int number = 0;
    TrackMark mark = TrackMark::Ahead;
    bool boss = false;
};
// Slot `slot` (1 for the stage's first level) of stage `stage` while level `currentLevel` of it
// is played.
TrackSlot levelTrackSlot(int stage, int currentLevel, int slot);

struct SuitcaseCount {
    int opened = 0;
    int total = 0;
    bool allOpened() const { return total > 0 && opened >= total; }
};

class HudGauges : public engine::Component {
public:
    using Super = engine::Component;
    using ImageRef = engine::Ref<engine::Image>;
    using TextRef = engine::Ref<engine::Text>;

    ImageRef heroFill;
    TextRef heroText;
    ImageRef bossFill;
    TextRef bossName;
    engine::ResourceRef<ListBossData> listBossData;
    ImageRef collectionFill;
    TextRef collectionText;
    // One number label and one boss mark per slot of the level track, index 0 for level 1.
    std::vector<TextRef> trackNumbers;
    std::vector<engine::Ref<engine::GameObject>> trackBossMarks;

    static void reflect(engine::Fields<HudGauges>& f);

    // What the gauges show this frame; read by the tests.
    SuitcaseCount suitcases() const;

protected:
    void start() override;
    void update() override;

private:
    void showTrack();
    void showHero();
    void showBoss(GameMode mode);
    void showSuitcases(GameMode mode);
    // The map's enemy with the most hit points: the boss of a boss level.
    HealthController* findBoss() const;

    engine::Ref<HealthController> hero_;
    engine::Ref<HealthController> boss_;
    bool bossNamed_ = false;
    // The map's suitcases, gathered once: they are placed with the map and never added later.
    std::vector<engine::Ref<ValiController>> suitcases_;
    bool suitcasesGathered_ = false;
    bool clearShown_ = false;
};
