// The API client over TLS: liftshot-api serves a certificate the test makes with openssl; the
// client trusts it only through the CA-file setting, and refuses it without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/sdk/api/api_fixture.h"

using namespace apitest;

namespace {

// A key and a self-signed certificate for 127.0.0.1, made by the openssl program.
void makeCertificate(const std::string& key, const std::string& cert) {
    std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj "
                          "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                          key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class Https : public ApiFixture {};

TEST_F(Https, AServerWhoseCertificateTheCaFileHoldsIsTrustedAndNoOtherIs) {
    const std::string key = data.file("key.pem"), cert = data.file("cert.pem");
    const std::string otherKey = data.file("other-key.pem"), otherCert = data.file("other-cert.pem");
    makeCertificate(key, cert);
    makeCertificate(otherKey, otherCert);
    server.start("", {"--tls-cert", cert, "--tls-key", key});
    // rfind with position 0 matches only at the start, so this checks the scheme and host and
    // leaves the port open.
    ASSERT_EQ(server.base().rfind("https://127.0.0.1:", 0), 0u) << server.base();
    useServer();

    struct Case {
        std::string caFile;  // "" : the system's authorities
        bool trusted;
    };
    // The third certificate names the same address but has another key, so a refusal there comes
    // from the missing trust and not from a wrong host name.
    for (const Case& c : {Case{cert, true}, Case{"", false}, Case{otherCert, false}}) {
        SCOPED_TRACE(c.caFile);
        Myapi::ApiSettings::current().caFile = c.caFile;
        // An untrusted case leaves its entry undelivered in log.dat; without this the next launch
        // would read it back and queue it ahead of the new one.
        std::filesystem::remove(logFile());
        launch();
        // Stays empty until the callback runs, which keeps "no answer yet" apart from an answer
        // that reports failure.
        std::optional<std::pair<bool, int64_t>> time;
        api->getTimeOnline([&](bool ok, int64_t ms) { time = {ok, ms}; });
        ASSERT_TRUE(runUntil([&] { return time.has_value(); }));
        EXPECT_EQ(time->first, c.trusted);

        size_t before = server.events().size();
        eventLog().LogAds("full", "tls");
        if (c.trusted) {
            ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
            EXPECT_EQ(server.events().size(), before + 1);
        } else {
            // A finished try raises tryCount while the entry stays queued; the server records no
            // event for it.
            ASSERT_TRUE(runUntil([&] { return eventLog().listQueueLog.front().tryCount >= 1; }));
            EXPECT_EQ(server.events().size(), before);
            EXPECT_TRUE(logs.contains("certificate")) << "the failure names the certificate";
        }
    }
}

}  // namespace
