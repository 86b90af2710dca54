#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace engine::test {

/// A certificate authority made for one test run, and the server certificates it signs.
///
/// Keys and certificates live as long as the object; the CA's PEM file is removed with it.
class TestAuthority {
public:
    TestAuthority();
    ~TestAuthority();

    /// The CA certificate as a PEM file, for the client's trusted bundle.
    const std::filesystem::path& CaFile() const { return _caFile; }

    /// A TLS context that serves a certificate for `hostName`, signed by this CA.
    ssl_ctx_st* ServerContext(const std::string& hostName);

private:
    struct Keys;
    std::unique_ptr<Keys> _keys;
    std::filesystem::path _caFile;
};

/// An HTTPS server on a loopback port, answering in threads of its own until it is destroyed.
///
/// Paths: "/hello" (200, "hello"), "/missing" (404), "/stall" (reads the request, never answers),
/// "/big?n=N" (N bytes with their length declared), "/stream?n=N" (N bytes, length undeclared, ended by
/// closing) and "/echo" (200, the request's content type, a new line, and its body).
class TestHttpsServer {
public:
    explicit TestHttpsServer(ssl_ctx_st* context);
    ~TestHttpsServer();

    int Port() const { return _port; }
    /// "https://localhost:PORT" + path.
    std::string Url(const std::string& path) const;
    /// Requests for "/stall" that arrived and are being held.
    int Stalled() const { return _stalled.load(); }

private:
    void Serve();
    void Answer(int socket);

    ssl_ctx_st* _context;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _stalled{0};
    std::thread _thread;
    std::vector<std::thread> _workers;  // touched by the serving thread only, joined after it
};

}  // namespace engine::test
