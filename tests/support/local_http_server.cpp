/*
 * Serves HTTP on the loopback interface for tests. The constructor binds a listening socket to a
 * port the system picks and starts a thread running Serve, which accepts one connection at a time.
 * For each connection it reads the request head and hands a LocalHttpExchange to the test's
 * handler, then closes the connection. Every wait polls in 20 ms steps and rechecks the shared
 * stopping flag, so the destructor can set it and join the thread without hanging on a client that
 * never sends or never reads.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace quorvane {
namespace {

// Poll timeout; it bounds how long any wait takes to notice that stopping was set.
constexpr int kPollMs = 20;

// A socket bound to 127.0.0.1 at a port the system picks; returns the port.
int BindLoopback(int socket) {
    // The zero-initialised sin_port asks the kernel for an ephemeral port, and getsockname then
    // reads back the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// True once poll reports the socket ready (data, or a pending connection on a listener); false
// only if stopping is set first.
bool WaitReadable(int socket, const std::atomic<bool>& stopping) {
    pollfd entry{socket, POLLIN, 0};
    while (!stopping) {
        if (poll(&entry, 1, kPollMs) > 0) return true;
    }
    return false;
}

// Reads the request line and headers.
std::string ReadRequestHead(int socket, const std::atomic<bool>& stopping) {
    std::string head;
    char buffer[1024];
    // Stops at the blank line that ends the headers. Body bytes that arrive in the same recv stay
    // in head, and a closed client or a stop returns whatever arrived so far.
    while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(socket, stopping)) {
        const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        head.append(buffer, static_cast<size_t>(count));
    }
    return head;
}

}  // namespace

std::string LocalHttpExchange::path() const {
    // For "GET /a?b HTTP/1.1" this yields "/a?b". Without a second space, find gives npos and
    // substr takes the rest of the head.
    const auto pathStart = head_.find(' ');
    if (pathStart == std::string::npos) return {};
    return head_.substr(pathStart + 1, head_.find(' ', pathStart + 1) - pathStart - 1);
}

std::string LocalHttpExchange::header(std::string_view name) const {
    // The leading "\r\n" skips the request line and makes the match case-exact: "\r\nHost: x\r\n"
    // with name "Host" gives "x".
    const std::string line = "\r\n" + std::string(name) + ": ";
    const auto start = head_.find(line);
    if (start == std::string::npos) return {};
    const auto valueStart = start + line.size();
    return head_.substr(valueStart, head_.find("\r\n", valueStart) - valueStart);
}

bool LocalHttpExchange::Send(std::string_view bytes) {
    // A poll timeout only rechecks stopping. MSG_NOSIGNAL turns a vanished client into a failed
    // send instead of a SIGPIPE that would end the test program.
    while (!bytes.empty() && !stopping_) {
        pollfd entry{socket_, POLLOUT, 0};
        if (poll(&entry, 1, kPollMs) <= 0) continue;
        const ssize_t count = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return bytes.empty();
}

void LocalHttpExchange::Respond(std::string_view status, std::string_view body, std::string_view extraHeaders) {
    // Content-Length and Connection: close tell the client where the body ends. Each line in
    // extraHeaders must end in "\r\n" itself, because the final "\r\n" here is the blank line.
    std::string head = "HTTP/1.1 " + std::string(status) + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n";
    // The body is skipped if the head could not be sent.
    if (Send(head)) Send(body);
}

void LocalHttpExchange::StallUntilStopped() {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
}

// The port is known before the thread starts, so Address works as soon as construction returns.
LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    port_ = BindLoopback(listener_);
    // Backlog 8 queues further clients while the handler is busy with one.
    listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // Setting the flag before join makes Serve, and any handler waiting in Send or
    // StallUntilStopped, return within one poll step.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LocalHttpServer::Address(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::Serve() {
    while (WaitReadable(listener_, stopping_)) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // The handler runs on the server thread, after the head has been read.
        LocalHttpExchange exchange(connection, ReadRequestHead(connection, stopping_), stopping_);
        handler_(exchange);
        close(connection);
    }
}

std::string UnusedLocalAddress() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(probe);
    close(probe);  // bound but never listening, and now closed: connections are refused
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace quorvane
