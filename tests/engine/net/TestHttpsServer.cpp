/*
 * Makes a throwaway CA and server certificates with OpenSSL, and serves a few fixed paths over TLS
 * on a loopback port. The authority writes its CA certificate to a temporary file for clients to
 * trust and keeps ownership of the contexts it hands out, so it must outlive the servers using
 * them. A server accepts on one thread and answers each connection, one request apiece, on
 * another. Its destructor sets a stop flag that the accept loop and the long-running answers
 * watch, then joins all the threads.
 */
#include "tests/engine/net/TestHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace engine::test {
namespace {

// EVP_PKEY is reference counted, so this gives up one reference; a certificate or context that
// uses the key keeps its own.
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCert {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Cert = std::unique_ptr<X509, FreeCert>;

// Turns a failed call into an exception carrying the given label. The file and socket steps below
// use it too.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("openssl: ") + what);
}

// `value` is written in OpenSSL's configuration syntax. Call this before signing, because the
// signature covers the extensions.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_EXTENSION_free(extension);
}

/// An unsigned certificate for `commonName` holding `key`'s public half, named as issued by `issuer`
/// (itself when null).
Cert MakeCert(const char* commonName, EVP_PKEY* key, X509* issuer, long serial) {
    Cert cert(X509_new());
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, so the certificate is not refused as not yet valid, until a day from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    // The subject must be filled in by now: a self-issued certificate copies its issuer name from
    // it.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    return cert;
}

}  // namespace

// Keeps the OpenSSL types out of the header, which needs only a forward declaration.
struct TestAuthority::Keys {
    Key CaKey;
    Cert CaCert;
    // Owned raw pointers, freed in the destructor; their number also sets the next serial.
    std::vector<SSL_CTX*> Contexts;
};

TestAuthority::TestAuthority() : _keys(std::make_unique<Keys>()) {
    _keys->CaKey.reset(EVP_EC_gen("P-256"));
    Require(_keys->CaKey != nullptr, "CA key");
    _keys->CaCert = MakeCert("Norvane Test CA", _keys->CaKey.get(), nullptr, 1);
    X509* ca = _keys->CaCert.get();
    // Without CA:TRUE, verifiers would not accept this certificate as the issuer of another.
    AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca, ca, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, hence "> 0". It comes last, as a later change would
    // break the signature.
    Require(X509_sign(ca, _keys->CaKey.get(), EVP_sha256()) > 0, "sign CA");

    static int counter = 0;
    // Process id and counter keep authorities apart, both in parallel test processes and within
    // one: process 4711 ends its first name in "-4711-0.pem".
    _caFile = std::filesystem::temp_directory_path() /
              ("norvane-test-ca-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".pem");
    FILE* file = std::fopen(_caFile.c_str(), "w");
    Require(file != nullptr, "CA file");
    PEM_write_X509(file, ca);
    std::fclose(file);
}

TestAuthority::~TestAuthority() {
    for (SSL_CTX* context : _keys->Contexts)
        SSL_CTX_free(context);
    std::error_code ignored;
    // The error_code form does not throw when the file cannot be removed, which matters in a
    // destructor.
    std::filesystem::remove(_caFile, ignored);
}

// Makes a new key and certificate on each call. The context returned belongs to this object and
// must not be freed by the caller.
SSL_CTX* TestAuthority::ServerContext(const std::string& hostName) {
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "server key");
    // The CA has serial 1, so the first server certificate gets 2 and the next 3, keeping serials
    // unique for the issuer.
    const long serial = static_cast<long>(_keys->Contexts.size()) + 2;
    Cert cert = MakeCert(hostName.c_str(), key.get(), _keys->CaCert.get(), serial);
    AddExtension(cert.get(), _keys->CaCert.get(), NID_basic_constraints, "CA:FALSE");
    AddExtension(cert.get(), _keys->CaCert.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the host against this name when it is present, rather than against the common
    // name.
    AddExtension(cert.get(), _keys->CaCert.get(), NID_subject_alt_name, ("DNS:" + hostName).c_str());
    Require(X509_sign(cert.get(), _keys->CaKey.get(), EVP_sha256()) > 0, "sign server");

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    Require(context != nullptr, "context");
    // Recorded before the remaining checks, so the destructor frees it even if one of them throws.
    _keys->Contexts.push_back(context);
    // The context takes its own references to certificate and key, so the local ones may go when
    // this returns.
    Require(SSL_CTX_use_certificate(context, cert.get()) == 1, "use certificate");
    Require(SSL_CTX_use_PrivateKey(context, key.get()) == 1, "use key");
    return context;
}

TestHttpsServer::TestHttpsServer(SSL_CTX* context) : _context(context) {
    // A client that hangs up mid-answer must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    _listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose a free port, so several servers can run side by side;
    // getsockname then tells which.
    Require(bind(_listen, reinterpret_cast<sockaddr*>(&address), length) == 0, "bind");
    Require(listen(_listen, 16) == 0, "listen");
    getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, once the socket listens. A client may connect before the thread runs, as the
    // connection waits in the backlog.
    _thread = std::thread([this] { Serve(); });
}

TestHttpsServer::~TestHttpsServer() {
    // Must come before the joins: it ends the accept loop and lets go of requests held by
    // "/stall".
    _stop = true;
    // Once this thread has ended no worker can be added, so the loop below sees them all.
    _thread.join();
    for (std::thread& worker : _workers)
        worker.join();
    close(_listen);
}

std::string TestHttpsServer::Url(const std::string& path) const {
    return "https://localhost:" + std::to_string(_port) + path;
}

void TestHttpsServer::Serve() {
    while (!_stop) {
        pollfd waiting{_listen, POLLIN, 0};
        // The 20 ms limit lets the loop notice `_stop` when no client comes.
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int client = accept(_listen, nullptr, nullptr);
        // The socket is passed by value, and Answer closes it.
        if (client >= 0) _workers.emplace_back([this, client] { Answer(client); });
    }
}

namespace {

/// Reads the head and, when it declares one, the body of a request.
std::string ReadRequest(SSL* ssl) {
    std::string request;
    char buffer[4096];
    size_t bodyAt = std::string::npos;
    size_t wanted = 0;
    // Reads until the head is complete, then until the declared body is in. A 100-byte head with a
    // 13-byte body stops at 113 bytes; with no declared length, the head is enough.
    while (bodyAt == std::string::npos || request.size() < bodyAt + wanted) {
        const int got = SSL_read(ssl, buffer, sizeof buffer);
        // A close, an error or the receive time-out ends the loop with whatever has arrived.
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
        if (bodyAt != std::string::npos) continue;
        // Searches everything read so far, so a blank line split between two reads is still found.
        const size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        bodyAt = end + 4;
        const size_t declared = request.find("Content-Length: ");
        // The match must lie in the head; the same words in a body do not count.
        if (declared != std::string::npos && declared < end)
            wanted = std::stoul(request.substr(declared + 16));
    }
    return request;
}

// Returns the text up to the line's end, or an empty string when the header is absent:
// "Content-Type: text/plain" gives "text/plain".
std::string Header(const std::string& request, const std::string& name) {
    const size_t at = request.find(name + ": ");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 2;
    return request.substr(from, request.find("\r\n", from) - from);
}

size_t Count(const std::string& path) {
    // For "/big?n=1000" the match is at 4 and the number starts at 7.
    const size_t at = path.find("?n=");
    return at == std::string::npos ? 0 : std::stoul(path.substr(at + 3));
}

void Write(SSL* ssl, const std::string& text) {
    SSL_write(ssl, text.data(), static_cast<int>(text.size()));
}

}  // namespace

void TestHttpsServer::Answer(int client) {
    // Bounds each read and write, so a silent client cannot hold this worker, and the destructor's
    // join, for ever.
    timeval limit{10, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(_context);
    SSL_set_fd(ssl, client);
    // A client that rejects the certificate may break off here; only the cleanup below is then
    // left to do.
    if (SSL_accept(ssl) == 1) {
        const std::string request = ReadRequest(ssl);
        const size_t space = request.find(' ');
        // For "GET /big?n=5 HTTP/1.1" the spaces are at 3 and 12, giving the 8 characters between
        // them.
        const std::string path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        auto reply = [&](int status, const std::string& body) {
            Write(ssl, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        };
        if (path == "/hello") {
            reply(200, "hello");
        } else if (path == "/echo") {
            reply(200, Header(request, "Content-Type") + "\n" + request.substr(request.find("\r\n\r\n") + 4));
        } else if (path.rfind("/big", 0) == 0) {
            reply(200, std::string(Count(path), 'x'));
        } else if (path.rfind("/stream", 0) == 0) {
            // With no length declared, only the closing of the connection tells the client that
            // the body is over.
            Write(ssl, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const std::string chunk(1000, 'x');
            // 50000 bytes go out as 50 chunks; `_stop` can end the stream sooner.
            for (size_t sent = 0; sent < Count(path) && !_stop; sent += chunk.size())
                Write(ssl, chunk);
        } else if (path == "/stall") {
            // Counted after the request was read, so a test that sees the count knows the request
            // arrived.
            ++_stalled;
            while (!_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            reply(404, "not here");
        }
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    // SSL_set_fd leaves the socket with the caller, so SSL_free does not close it.
    close(client);
}

}  // namespace engine::test
