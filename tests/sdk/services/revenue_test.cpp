// Ad revenue: the reported share, the event parameters, the running totals and the daily event.
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "sdk/services/fir_helper.h"
#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;

namespace {

using engine::store;

// Each test calls the static FIRhelper methods directly, then checks the two things they leave
// behind: the events recorded by the fixture and the running totals in the store. Both add up
// within a test, so tests that loop over cases renew the store themselves.
class Revenue : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The divisor is static and outlives a test, so it is set again here. It turns AdMob
        // micros into the revenue unit: 500000 / 1000000000 = 0.0005.
        FIRhelper::AdmobRevenewDivide = 1000000000;
    }
    // Returns the parameters of the events with this name in the order they were sent, so an index
    // picks out one particular call.
    std::vector<EventParams> sent(const std::string& name) const {
        std::vector<EventParams> out;
        for (const auto& [event, params] : events.events)
            if (event == name) out.push_back(params);
        return out;
    }
};

TEST_F(Revenue, AdmobMicrosAreReportedAtTheirShareInWholeMicros) {
    struct Case {
        int percent;
        int64_t micros, reported;
    };
    // The share is cut down to whole micros, not rounded: 1001 at 90 percent is 900.9 and is
    // reported as 900.
    for (const Case& c : {Case{90, 1000, 900}, Case{90, 1001, 900}, Case{75, 4000, 3000}}) {
        SCOPED_TRACE(c.micros);
        // A new store drops the percentage and the total of the case before, so the total checked
        // below is this case's share alone.
        store().openInMemory();
        events.events.clear();
        // 90 is left unstored, so the first two cases test the default share and the third a
        // stored one.
        if (c.percent != 90) store().setInt("mem_va_of_ad_postfir", c.percent);
        FIRhelper::logEventAdsPaidAdmob(2, "ca-app-pub-1/2", 3, "USD", c.micros);
        auto impressions = sent("ad_impression");
        ASSERT_EQ(impressions.size(), 1u);
        EXPECT_EQ(impressions[0], (EventParams{{"valuemicros", std::to_string(c.reported)},
                                               {"currency", "USD"},
                                               {"precision", "3"},
                                               {"adunitid", "ca-app-pub-1/2"},
                                               {"network", "admob"}}));
        EXPECT_FLOAT_EQ(store().getFloat("mem_paid_admob_ltv", -1), static_cast<float>(c.reported));
    }
    // These are the numbers of the last case, 75 percent of 4000.
    EXPECT_TRUE(logs.contains("mysdk: firhelper logEventAdsPaidAdmob typeAds=2, adunitId=ca-app-pub-1/2, "
                              "precisionType=3, currencyCode=USD valueMicros=4000 newva=3000"));
}

TEST_F(Revenue, TwoMaxRevenuesPassingTheThresholdSendTheDailyTotalOnceAndReset) {
    // The daily check adds up three totals, with AdMob's converted from micros. The first call
    // makes 0.0009 + 0.0005 + 0.0005 = 0.0019 and sends nothing. The second adds 0.0018, and
    // 0.0037 is sent. The threshold must stay between those two sums for this test to hold.
    store().setFloat("mem_paid_iron_ltv", 0.0005f);
    store().setFloat("mem_paid_admob_ltv", 500000.f);  // 0.0005 in the revenue unit
    FIRhelper::logEventAdsPaidMax("max-rewarded", "max-rewarded", "AppLovin", "REWARDED", 0.001, "us", "gift");
    EXPECT_TRUE(sent("Daily_Ads_Revenue").empty());
    EXPECT_NEAR(store().getFloat("mem_paid_max_ltv", 0), 0.0009, 1e-7);
    EXPECT_FLOAT_EQ(store().getFloat("mem_paid_admob_ltv", 0), 500000.f);  // only the changed total is stored

    FIRhelper::logEventAdsPaidMax("max-rewarded", "max-rewarded", "AppLovin", "REWARDED", 0.002, "us", "gift");
    auto daily = sent("Daily_Ads_Revenue");
    ASSERT_EQ(daily.size(), 1u);
    ASSERT_EQ(daily[0].size(), 2u);
    EXPECT_EQ(daily[0][0].first, "value");
    EXPECT_NEAR(std::stod(daily[0][0].second), 0.0009 + 0.0018 + 0.0005 + 0.0005, 1e-6);
    EXPECT_EQ(daily[0][1], (std::pair<std::string, std::string>{"currency", "USD"}));
    // The default of -1 tells a total reset to zero from a key that is absent.
    for (const char* key : {"mem_paid_max_ltv", "mem_paid_admob_ltv", "mem_paid_iron_ltv"})
        EXPECT_EQ(store().getFloat(key, -1), 0.f) << key;
    EXPECT_TRUE(logs.contains("mysdk: firhelper logEventAdsPaidDaily ltv="));

    auto impressions = sent("ad_impression");
    // The daily event comes on top of the impressions: both calls still send their own.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[1], (EventParams{{"ad_platform", "AppLovin"},
                                           {"ad_source", "AppLovin"},
                                           {"ad_format", "REWARDED"},
                                           {"ad_unit_name", "max-rewarded"},
                                           {"value", "0.0018"},
                                           {"currency", "USD"}}));
    EXPECT_TRUE(logs.contains("mysdk: firhelper logEventAdsPaidMax adunitId=max-rewarded, adUnitIdentifier=max-rewarded, "
                              "adSource=AppLovin, adformat=REWARDED, revenue=0.002, newva=0.0018, countrycode=us, "
                              "netplacement=gift"));
}

TEST_F(Revenue, AStoredDivisorOfZeroOrBelowIsNotUsed) {
    for (int stored : {0, -5}) {
        SCOPED_TRACE(stored);
        // The divisor has to be in the store before the component wakes further down.
        store().setInt("ad_va_divide", stored);
        build({6});
        sdkObject->setActive(false);
        auto* fir = sdkObject->addComponent<FIRhelper>();
        sdkObject->setActive(true);
        pump();
        EXPECT_EQ(FIRhelper::Instance, fir);
        // Neither 0 nor -5 has replaced the value given in SetUp.
        EXPECT_EQ(FIRhelper::AdmobRevenewDivide, 1000000000);
        // A revenue then adds up without a division by zero.
        FIRhelper::logEventAdsPaidAdmob(1, "ca-app-pub-1/3", 0, "USD", 1000);
        EXPECT_FLOAT_EQ(store().getFloat("mem_paid_admob_ltv", -1), 900.f);
        // The world ends before its store is replaced. The new store also clears the total, so the
        // second pass expects 900 again and not 1800.
        world.reset();
        store().openInMemory();
    }
}

}  // namespace
