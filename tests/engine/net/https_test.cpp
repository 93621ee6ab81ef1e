// TLS peers are verified: a server whose certificate no trusted authority signed is refused.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/http.h"
#include "tests/engine/net/local_server.h"

namespace engine::net {
namespace {

// A key and a certificate for 127.0.0.1 that signs itself.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extension added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the signature below is made with the
        // certificate's own key, so no outside authority vouches for it.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients match the host against the subject alternative name. With the address listed
        // here and the dates current, the unknown signer is left as the reason to refuse.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // X509_add_ext stored a copy, so this one still has to be freed here.
        X509_EXTENSION_free(san);
        // Signing comes last, because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(Https, ACertificateNoAuthoritySignedIsRefused) {
    SelfSigned credentials;
    ASSERT_TRUE(credentials.key && credentials.cert);
    bool served = false;
    enginetest::LocalServer server(std::make_unique<httplib::SSLServer>(credentials.cert, credentials.key), "https");
    server.routes().Get("/time", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("hello", "text/plain");
    });
    server.start();

    MainQueue queue;
    HttpClient http(queue);
    std::optional<Response> answer;
    http.get(server.url("/time"), 5, [&](const Response& r) { answer = r; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        queue.drain(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
    EXPECT_EQ(answer->body, "");
    // Stopping joins the server's thread, so `served` is read after the handlers are done with it.
    server.stop();
    EXPECT_FALSE(served);
}

}  // namespace
}  // namespace engine::net
