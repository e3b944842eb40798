#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of network code: a route
// table of canned responses, an optional Last-Modified time, responses held
// until released or trickled a few bytes at a time, and a log of every
// request. It binds an ephemeral port, answers each connection on its own
// thread and closes it after one response, and shuts itself down after its
// lifetime even when a test forgets to.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zt1::test {

struct http_route {
    int status = 200;
    std::string body;
    std::string content_type = "application/octet-stream";
    std::optional<std::time_t> last_modified;
    // Nothing is sent until release() (or the server stops).
    bool hold = false;
    // When non-zero: the body goes out in pieces of this many bytes with a pause between them.
    std::size_t trickle_bytes = 0;
    std::chrono::milliseconds trickle_pause{50};
};

class loopback_http_server {
public:
    explicit loopback_http_server(std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~loopback_http_server();
    loopback_http_server(const loopback_http_server&) = delete;
    loopback_http_server& operator=(const loopback_http_server&) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    std::string base_url() const;
    unsigned short port() const { return port_; }

    // Routes are looked up by the request's path; unknown paths get 404.
    void set_route(const std::string& path, http_route route);
    void remove_route(const std::string& path);

    // Lets every held response go, now and from then on until hold_again().
    void release();
    void hold_again();

    // Paths of the requests received so far, in arrival order.
    std::vector<std::string> request_log() const;
    std::size_t request_count() const;
    // True once at least n requests have arrived (false after the timeout).
    bool wait_for_requests(std::size_t n, std::chrono::milliseconds timeout) const;

    void stop();

    // The Last-Modified form of a time: "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string http_date(std::time_t t);

private:
    void accept_loop();
    void serve(int fd);
    bool send_all(int fd, const char* data, std::size_t size);
    bool pause_for(std::chrono::milliseconds d);
    bool wait_for_release();

    int listen_fd_ = -1;
    unsigned short port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, http_route> routes_;
    std::vector<std::string> log_;
    bool released_ = false;

    std::mutex threads_mutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace zt1::test
