// The remote parse of the ads policy and the choice of the record in force.
#include <gtest/gtest.h>

#include <limits>

#include "sdk/ads/ads_remote_config.h"
#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using IntList = std::vector<int>;

namespace {

// Feeds JSON texts to the ads helper through a lookup function and checks the region records,
// adapter ids and stored values that result. A test fills the remote map, sets the country code in
// the store and calls apply(), which parses the values and, when that succeeds, puts the record
// for the country in force. The code has to be set first because the choice is made within that
// call. A parse that fails reports an error and the path where it stopped, and what it had taken
// by then stays.
class RemoteAds : public sdktest::SdkFixture {
protected:
    std::map<std::string, std::string> remote;

    // The lookup reads the map when it is called, so changes made to remote before apply() count.
    // A key that is not in the map gives an empty string, which the parser takes as nothing
    // delivered.
    RemoteValues values() {
        return [this](const std::string& key) {
            auto it = remote.find(key);
            return it == remote.end() ? std::string() : it->second;
        };
    }
    AdsRemoteParseResult apply() { return ads->applyRemoteConfig(values()); }
    void setCountry(const std::string& code) { engine::Store::instance().setString("mem_countryCode", code); }
};

TEST_F(RemoteAds, SecondsBecomeMillisecondsAndRegionsCopyDefault) {
    build({0, 3, 6});
    // Numbers may arrive as 30, as "7" in quotes or as 12.0. The key "us,gb" makes a record for
    // both countries, starting as a copy of default, so gb has its own 20000 ms and default's
    // order {6}.
    remote["ads_region_android"] = R"({
        "default": {"fullDeltatime": 30, "giftDeltatime": "7", "fullTimeStart": 12.0, "step_show_full": "cir:6#re:0"},
        "us,gb": {"fullDeltatime": 20}
    })";
    setCountry("gb");
    FIRhelper::parserConfig(values());
    EXPECT_TRUE(logs.contains("mysdk: parserConfig0"));
    EXPECT_TRUE(logs.contains("mysdk: parserConfig1"));
    EXPECT_EQ(FIRhelper::isFetchConfig, 1);
    auto def = ads->adsConfigAllRegion.find("default");
    EXPECT_EQ(def->fullDeltatime, 30000);
    EXPECT_EQ(def->giftDeltatime, 7000);
    EXPECT_EQ(def->fullTimeStart, 12000);
    EXPECT_EQ(ads->currConfig->countrycode, "gb");
    EXPECT_EQ(ads->currConfig->fullDeltatime, 20000);
    EXPECT_EQ(ads->currConfig->fullStepShowCircle, IntList{6});  // copied from default
    // The store keeps seconds, so it holds 12 while the record holds 12000.
    EXPECT_EQ(engine::Store::instance().getInt("cf_fullTimeStart"), 12);  // the record in force is stored
    EXPECT_TRUE(logs.contains("mysdk: parserConfig ads country=us"));
}

// The second key adds to records the first one made and creates none. "fr" appears in the second
// alone, so it gets no record and France uses default like Germany, while "us" takes the added
// values.
TEST_F(RemoteAds, CountriesWithoutTheirOwnRecordUseDefault) {
    build({3, 6});
    remote["ads_region_android"] = R"({"default": {"fullDeltatime": 40}, "us": {"fullDeltatime": 10}})";
    remote["ads_region2_android"] = R"({"fr": {"full2LevelStart": 3}, "us": {"full2LevelStart": 4, "step_show_full2": "6"}})";
    for (const char* country : {"de", "fr"}) {
        SCOPED_TRACE(country);
        setCountry(country);
        ASSERT_TRUE(apply().ok);
        EXPECT_EQ(ads->currConfig->countrycode, "default");
        // 2000 is the value the record had before; the 3 listed under "fr" has not reached
        // default.
        EXPECT_EQ(ads->currConfig->full2LevelStart, 2000);
    }
    EXPECT_TRUE(logs.contains("mysdk: ads helper cf2 ads=default"));
    EXPECT_FALSE(ads->adsConfigAllRegion.contains("fr"));
    auto us = ads->adsConfigAllRegion.find("us");
    EXPECT_EQ(us->full2LevelStart, 4);
    EXPECT_EQ(us->full2StepShowCircle, IntList{6});
}

TEST_F(RemoteAds, RegionListedTwiceStopsTheParseAndKeepsWhatCameBefore) {
    build({3, 6});
    // "us" already has a record when the parse stops, so finding default in force at the end shows
    // that no selection took place.
    setCountry("us");
    remote["ads_region_android"] = R"({"default": {"fullDeltatime": 40}, "us": {"fullDeltatime": 10}, "gb,us": {}})";
    remote["admob_floor_cpm_android"] = R"({"default": {"cf_full": "ca-app-pub-1/1"}})";
    AdsRemoteParseResult result = apply();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("us is listed twice"), std::string::npos);
    EXPECT_EQ(result.stoppedAt, "ads_region_android > \"gb,us\" > us");
    EXPECT_TRUE(logs.contains("mysdk: ex="));
    EXPECT_TRUE(ads->adsConfigAllRegion.contains("default"));
    EXPECT_TRUE(ads->adsConfigAllRegion.contains("us"));
    EXPECT_TRUE(ads->adsConfigAllRegion.contains("gb"));  // added before the repeated key
    EXPECT_EQ(ads->adsConfigAllRegion.find("default")->stepFloorECPMFull, "");  // later keys not read
    EXPECT_EQ(ads->currConfig->countrycode, "default");  // no region selection for this delivery
}

// One delivery fails on "ten" before it gets to a default entry, the other is valid but has none.
// In both cases the default record from before must survive, or countries without a record would
// be left with nothing.
TEST_F(RemoteAds, ParseThatNeverReachesDefaultKeepsTheEarlierDefault) {
    build({3, 6});
    // Keeps the record alive and allows a check that it is the same object, not an equal one.
    auto before = ads->currConfig;
    struct Case {
        const char* regions;
        bool ok;
    };
    for (Case c : {Case{R"({"us": {"fullDeltatime": 10}, "gb": {"fullDeltatime": "ten"}})", false},
                   Case{R"({"us": {"fullDeltatime": 10}})", true}}) {
        SCOPED_TRACE(c.regions);
        remote["ads_region_android"] = c.regions;
        // No record exists for this country, so the choice has to fall back to default.
        setCountry("de");
        EXPECT_EQ(apply().ok, c.ok);
        ASSERT_TRUE(ads->adsConfigAllRegion.contains("default"));
        EXPECT_EQ(ads->adsConfigAllRegion.find("default"), before);
        ads->configWithRegion();  // e.g. the country code arrives later
        EXPECT_EQ(ads->currConfig, before);
        EXPECT_FALSE(ads->listStepShowFullCircle().empty());
    }
}

// The path runs from the remote key through the quoted entry and the single region to the field.
// When the whole value is unusable, as with a list or broken JSON, it ends at the key.
TEST_F(RemoteAds, BadShapesAndValuesSayWhereTheyAre) {
    build({3});
    struct Case {
        const char* key;
        const char* value;
        const char* stoppedAt;
    };
    for (Case c : {Case{"ads_region_android", "[1,2]", "ads_region_android"},
                   Case{"ads_region_android", R"({"default": {"maskAdsStatus": "x7"}})",
                        "ads_region_android > \"default\" > default > maskAdsStatus"},
                   Case{"ads_region_android", R"({"default": {"step_show_full": 3}})",
                        "ads_region_android > \"default\" > default > step_show_full"},
                   Case{"ads_region_android", "{not json", "ads_region_android"},
                   Case{"admob_defaultid_android", R"({"admob": {"cf_full": 12}})",
                        "admob_defaultid_android > admob > cf_full"}}) {
        SCOPED_TRACE(c.value);
        // A bad value left over from the case before could stop the parse first and give the wrong
        // path.
        remote.clear();
        remote[c.key] = c.value;
        AdsRemoteParseResult result = apply();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.stoppedAt, c.stoppedAt);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(RemoteAds, DefaultIdsGoToTheAdaptersAndTheStore) {
    // Adapter 0 takes the ids of the "admob" block and adapter 6 those of "applovin".
    build({0, 6});
    remote["admob_defaultid_android"] = R"({
        "admob": {"cf_banner": "ca-app-pub-b", "cf_full_img": "ca-app-pub-s", "cf_gift": "ca-app-pub-g", "cf_open": "ca-app-pub-o"},
        "applovin": {"cf_full": "max-full-id"}
    })";
    ASSERT_TRUE(apply().ok);
    auto& store = engine::Store::instance();
    EXPECT_EQ(adapter(0).bannerId, "ca-app-pub-b");
    EXPECT_EQ(adapter(0).splashId, "ca-app-pub-s");
    EXPECT_EQ(adapter(0).fullId, "ca-app-pub-s");  // "cf_full_img" also matches "cf_full"
    EXPECT_EQ(adapter(0).giftId, "ca-app-pub-g");
    EXPECT_EQ(store.getString("mem_df0_open_id"), "ca-app-pub-o");
    EXPECT_EQ(store.getString("mem_df0_gift_id"), "ca-app-pub-g");
    EXPECT_EQ(adapter(6).fullId, "max-full-id");
}

TEST_F(RemoteAds, SpecialConditionsAndFloorsFromRemote) {
    build({3, 6});
    remote["ads_region_android"] = R"({"default": {"special_con": {"type": 0, "data": [{"start": 1, "end": 3, "delta": 9000, "full": "cir:6#re:3"}]}}})";
    remote["admob_floor_cpm_android"] = R"({"default,jp": {"cf_banner": "ca-app-pub-x;nope", "cf_gift": "ca-app-pub-g"}})";
    setCountry("de");
    ASSERT_TRUE(apply().ok);
    const ObjectAdsCf& cf = *ads->currConfig;
    ASSERT_EQ(cf.listSpecialShow.size(), 1u);
    // The conditions are kept as compact text too: the spaces are gone, but the fields keep the
    // order in which they were delivered.
    EXPECT_EQ(cf.specialData, R"([{"start":1,"end":3,"delta":9000,"full":"cir:6#re:3"}])");
    // The floor text is stored as delivered, including the part after the semicolon; the parse
    // does not check its form.
    EXPECT_EQ(cf.stepFloorECPMBanner, "ca-app-pub-x;nope");
    EXPECT_EQ(ads->adsConfigAllRegion.find("jp")->stepFloorECPMGift, "ca-app-pub-g");
    // Launch 1 lies in [1, 3): the special order and spacing are in force.
    EXPECT_EQ(ads->fullDeltalTimeCurr(), 9000);
    ASSERT_EQ(ads->listStepShowFullCircle().size(), 1u);
    EXPECT_EQ(ads->listStepShowFullCircle()[0]->adsType, 6);
}

// A bad divisor is logged and left out, but it does not stop the parse: ok stays true and
// fullDeltatime from the same entry becomes 40000. This differs from a bad value in other fields,
// which ends the parse.
TEST_F(RemoteAds, ARevenueDivisorOfZeroOrBelowIsRefused) {
    build({6});
    // The divisor is static and outlasts the fixture, so the test starts from a known value and
    // puts it back at the end for the tests that follow.
    FIRhelper::AdmobRevenewDivide = 1000000000;
    for (const char* divide : {"0", "-1000"}) {
        SCOPED_TRACE(divide);
        remote["ads_region_android"] = std::string(R"({"default": {"ad_va_divide": )") + divide + R"(, "fullDeltatime": 40}})";
        ASSERT_TRUE(apply().ok);
        EXPECT_TRUE(logs.contains(std::string("mysdk: ex=ad_va_divide must be above 0, got ") + divide));
        EXPECT_EQ(FIRhelper::AdmobRevenewDivide, 1000000000);
        EXPECT_FALSE(engine::Store::instance().hasKey("ad_va_divide"));
        EXPECT_EQ(ads->currConfig->fullDeltatime, 40000);  // the rest of the entry is taken
    }
    remote["ads_region_android"] = R"({"default": {"ad_va_divide": 1000000}})";
    ASSERT_TRUE(apply().ok);
    EXPECT_EQ(FIRhelper::AdmobRevenewDivide, 1000000);
    FIRhelper::AdmobRevenewDivide = 1000000000;
}

// Seconds become milliseconds in an int: 2,147,483 s is the last that fits.
TEST_F(RemoteAds, SecondsThatOverflowMillisecondsAreRefusedAtTheBoundary) {
    build({6});
    remote["ads_region_android"] = R"({"default": {"fullDeltatime": 2147483, "giftDeltatime": 3}})";
    ASSERT_TRUE(apply().ok);
    // 2147483 x 1000 = 2147483000, which is below the int limit of 2147483647.
    EXPECT_EQ(ads->currConfig->fullDeltatime, 2147483000);
    for (const char* key : {"fullDeltatime", "giftDeltatime", "fullTimeStart"}) {
        SCOPED_TRACE(key);
        // One second more gives 2147484000, which is 353 above the limit. The value is refused
        // instead of wrapping round to a negative time.
        remote["ads_region_android"] = std::string(R"({"default": {")") + key + R"(": 2147484}})";
        auto result = apply();
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("2147484 is out of range"), std::string::npos) << result.error;
        EXPECT_TRUE(logs.contains("mysdk: ex="));
    }
    remote["ads_region2_android"] = R"({"default": {"full2Deltatime": 2147484}})";
    // The first key is made valid again, so the failure can come just from the second key's field.
    remote["ads_region_android"] = R"({"default": {}})";
    EXPECT_FALSE(apply().ok);
    // The refused value leaves the record's earlier 150000 ms in place.
    EXPECT_EQ(ads->currConfig->full2Deltatime, 150000);

    // A stored value in seconds that has grown too large reads back held at the int range.
    engine::Store::instance().setInt("cf_fullTimeStart", 2147484);
    ObjectAdsCf record("default");
    record.loadFromPlayerPrefs();
    // Reading from the store has no error to return, so the value is held at the limit, where the
    // remote parse would refuse it.
    EXPECT_EQ(record.fullTimeStart, std::numeric_limits<int>::max());
    // 2147483 still converts exactly, which shows that the limiting starts at the first value that
    // would overflow.
    engine::Store::instance().setInt("cf_fullTimeStart", 2147483);
    record.loadFromPlayerPrefs();
    EXPECT_EQ(record.fullTimeStart, 2147483000);
}

}  // namespace
