/*
 * Serves each accepted loopback connection on its own thread: accept_loop polls the listening
 * socket until stop() or the lifetime deadline, and serve reads one request head, logs its path,
 * copies its route under mutex_ and writes one response. changed_ wakes request waiters, held
 * responses and trickle pauses on each new request, release or stop. Blocking steps poll in short
 * slices and recheck stopping_, so stop() can join every thread.
 */
#include "tests/support/loopback_http_server.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zt1::test {

namespace {

// Slice for every poll here; the loops recheck stopping_ or their deadlines between slices.
constexpr auto poll_step = std::chrono::milliseconds(20);
constexpr std::size_t max_request_head = 64 * 1024;
constexpr auto request_read_limit = std::chrono::seconds(5);

const char* reason_of(int status)
{
    switch (status) {
    case 200: return "OK";
    case 304: return "Not Modified";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

loopback_http_server::loopback_http_server(std::chrono::seconds lifetime)
    : deadline_(std::chrono::steady_clock::now() + lifetime)
{
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0) throw std::runtime_error("loopback_http_server: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads the chosen one back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The socket is closed before throwing, since no destructor runs for a constructor that
    // throws.
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listen_fd_);
        throw std::runtime_error("loopback_http_server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
}

loopback_http_server::~loopback_http_server() { stop(); }

std::string loopback_http_server::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void loopback_http_server::set_route(const std::string& path, http_route route)
{
    std::lock_guard lock(mutex_);
    // Replaces any route already at this path; requests already being served keep the copy they
    // took.
    routes_[path] = std::move(route);
}

void loopback_http_server::remove_route(const std::string& path)
{
    std::lock_guard lock(mutex_);
    routes_.erase(path);
}

void loopback_http_server::release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

void loopback_http_server::hold_again()
{
    std::lock_guard lock(mutex_);
    released_ = false;
}

std::vector<std::string> loopback_http_server::request_log() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::size_t loopback_http_server::request_count() const
{
    std::lock_guard lock(mutex_);
    return log_.size();
}

bool loopback_http_server::wait_for_requests(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // Woken by serve's notify after each logged request; the predicate's result is returned, so
    // enough requests at the timeout still give true.
    return changed_.wait_for(lock, timeout, [&] { return log_.size() >= n; });
}

void loopback_http_server::stop()
{
    {
        // Under the lock, so no waiter misses it between its test and its wait.
        std::lock_guard lock(mutex_);
        // A repeated call returns at once only when the acceptor is already joined; the first call
        // sets stopping_.
        if (stopping_.exchange(true) && !acceptor_.joinable()) return;
    }
    changed_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(threads_mutex_);
        // Swapped out so the joins run without threads_mutex_; the acceptor is joined, so none can
        // be added.
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
}

std::string loopback_http_server::http_date(std::time_t t)
{
    std::tm parts{};
    ::gmtime_r(&t, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

void loopback_http_server::accept_loop()
{
    while (!stopping_ && std::chrono::steady_clock::now() < deadline_) {
        pollfd p{listen_fd_, POLLIN, 0};
        if (::poll(&p, 1, int(poll_step.count())) <= 0) continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(threads_mutex_);
        // The thread owns fd and closes it after serve returns, whichever way serve leaves.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
    {
        // Reaching the deadline marks the server as stopping under mutex_, so held responses and
        // waiters give up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

bool loopback_http_server::pause_for(std::chrono::milliseconds d)
{
    std::unique_lock lock(mutex_);
    // True when the whole pause ran out; false as soon as the server is stopping.
    return !changed_.wait_for(lock, d, [&] { return stopping_.load(); });
}

bool loopback_http_server::wait_for_release()
{
    std::unique_lock lock(mutex_);
    // Waits no later than the server's deadline; a held response that is never released gets no
    // reply.
    changed_.wait_until(lock, deadline_, [&] { return released_ || stopping_.load(); });
    return released_ && !stopping_;
}

bool loopback_http_server::send_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        if (stopping_) return false;
        pollfd p{fd, POLLOUT, 0};
        // Waits for room in the socket buffer, rechecking stopping_ after each slice.
        if (::poll(&p, 1, int(poll_step.count())) <= 0) continue;
        // MSG_NOSIGNAL makes a peer that has gone an error result instead of SIGPIPE; 0 or an
        // error ends the transfer.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

void loopback_http_server::serve(int fd)
{
    std::string head;
    const auto read_until = std::chrono::steady_clock::now() + request_read_limit;
    while (head.find("\r\n\r\n") == std::string::npos) {
        // Gives up with no reply once stopping, past 64 KiB of head, or 5 seconds after the
        // connection was taken.
        if (stopping_ || head.size() > max_request_head || std::chrono::steady_clock::now() > read_until) return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(poll_step.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, std::size_t(n));
    }
    // "GET /path HTTP/1.1"
    const auto first_space = head.find(' ');
    // Example: "GET /a?b HTTP/1.1" gives the path "/a?b" with its query, since the text between
    // the first two spaces is taken as it stands.
    const auto second_space = head.find(' ', first_space + 1);
    if (first_space == std::string::npos || second_space == std::string::npos) return;
    const std::string path = head.substr(first_space + 1, second_space - first_space - 1);

    http_route route;
    {
        std::lock_guard lock(mutex_);
        log_.push_back(path);
        const auto found = routes_.find(path);
        if (found != routes_.end()) {
            route = found->second;
        } else {
            route.status = 404;
            route.body = "<html><body>not found</body></html>";
            route.content_type = "text/html";
        }
    }
    // Wakes wait_for_requests now, before any hold, so a test can see a held request arrive.
    changed_.notify_all();

    if (route.hold && !wait_for_release()) return;

    std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + reason_of(route.status) + "\r\n";
    response += "Content-Type: " + route.content_type + "\r\n";
    response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    if (route.last_modified) response += "Last-Modified: " + http_date(*route.last_modified) + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (!send_all(fd, response.data(), response.size())) return;

    // Example: a 10-byte body with trickle_bytes 4 goes out as 4, 4 and 2 bytes, with
    // trickle_pause before the second and third pieces.
    if (route.trickle_bytes == 0) {
        send_all(fd, route.body.data(), route.body.size());
    } else {
        for (std::size_t at = 0; at < route.body.size(); at += route.trickle_bytes) {
            if (at > 0 && !pause_for(route.trickle_pause)) return;
            const std::size_t n = std::min(route.trickle_bytes, route.body.size() - at);
            if (!send_all(fd, route.body.data() + at, n)) return;
        }
    }
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes away.
    char sink[256];
    // Drains for at most 50 polls, about a second when each times out, or until the client closes.
    for (int i = 0; i < 50 && !stopping_; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(poll_step.count())) <= 0) continue;
        if (::recv(fd, sink, sizeof sink, 0) <= 0) break;
    }
}

}  // namespace zt1::test
