#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace quorvane {

// One accepted request of a LocalHttpServer, answered by the test's handler.
class LocalHttpExchange {
public:
    LocalHttpExchange(int socket, std::string head, const std::atomic<bool>& stopping)
        : socket_(socket), head_(std::move(head)), stopping_(stopping) {}

    // The path of the request line.
    std::string path() const;
    // The value of the request's header `name` (as the client spelled it), or "".
    std::string header(std::string_view name) const;
    // False once the client has gone away or the server is stopping.
    bool Send(std::string_view bytes);
    // Sends a whole response with the given status line, extra headers and body.
    void Respond(std::string_view status, std::string_view body, std::string_view extraHeaders = "");
    // Holds the connection open without answering until the server stops.
    void StallUntilStopped();
    bool stopping() const { return stopping_; }

private:
    int socket_;
    std::string head_;  // the request line and headers
    const std::atomic<bool>& stopping_;
};

// A tiny HTTP server on 127.0.0.1 at an ephemeral port, answering one connection at a
// time on its own thread. Every connection is closed after the handler returns.
class LocalHttpServer {
public:
    using Handler = std::function<void(LocalHttpExchange&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Address(std::string_view path = "/") const;

private:
    void Serve();

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// An address on 127.0.0.1 where nothing listens.
std::string UnusedLocalAddress();

}  // namespace quorvane
