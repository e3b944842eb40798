#pragma once
// The theme server client: reads the manifest of current theme versions on
// the caller's thread, queues the themes that are newer than the user's, and
// downloads them one by one on a background thread into the theme store
// folder. Every request goes through one libcurl handle.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace zt1 {

class lumivex_web_client_v1 {
public:
    // Bounds that keep a slow, stalled or hostile server from hanging the
    // editor or filling the disk.
    struct transfer_limits {
        long connect_timeout_ms = 15000;
        // A transfer slower than this many bytes per second for that long is given up.
        long low_speed_bytes_per_second = 1;
        long low_speed_seconds = 30;
        std::size_t max_manifest_bytes = std::size_t(1) << 20;
        std::size_t max_theme_bytes = std::size_t(64) << 20;
    };

    lumivex_web_client_v1();
    ~lumivex_web_client_v1();
    lumivex_web_client_v1(const lumivex_web_client_v1&) = delete;
    lumivex_web_client_v1& operator=(const lumivex_web_client_v1&) = delete;

    void init(const std::string& base, const std::string& manifest_name, const std::string& local_folder);
    void set_manifest_url(const std::string& url);
    std::string get_base_url() const;
    void set_transfer_limits(const transfer_limits& limits);

    // Reads the manifest, queues every uid whose server version is above the
    // local one (0 when absent) and, with `start`, starts a run when none is
    // active. False when the manifest could not be read or the run not started.
    bool schedule_theme_download(const std::unordered_map<std::uint32_t, int>& local_versions, bool start,
                                 const std::function<void()>& on_done);
    // `on_done` runs on the download thread after a run that was not stopped.
    bool start_download_themes(const std::function<void()>& on_done);

    // 0 to 100 during a run, -1 otherwise.
    float get_download_themes_percentage() const;
    bool are_themes_downloading() const { return downloading; }
    // The version the manifest last taken lists, 0 when it lists none.
    int get_server_version_of_theme(std::uint32_t uid) const;

    void stop_download();
    // Joins the download thread, then clears the stop flag. From the download
    // thread itself it throws std::system_error (resource deadlock).
    void wait_for_download();

    std::string constructThemeURL(std::uint32_t uid) const;
    // Unique to this client in this process and never ending in ".lvx", so
    // neither another plug-in nor the store's reader ever picks it up.
    std::string constructLocalPathTemp(std::uint32_t uid) const;
    std::string constructLocalPathFinal(std::uint32_t uid) const;

private:
    struct manifest_target {
        std::string body;
        std::size_t limit = 0;
    };
    struct file_target {
        std::FILE* file = nullptr;
        const std::atomic<bool>* stop = nullptr;
        std::size_t written = 0;
        std::size_t limit = 0;
    };

    void downloadThemesTask();
    void download_one(std::uint32_t uid);
    bool download_theme(const std::string& url, const std::string& path);
    bool download_manifest();
    static bool rename_file(const std::string& temp, const std::string& final_path);
    static bool holds_theme(const std::string& path, std::uint32_t uid);
    // Options every request sets afresh; call under the transfer mutex.
    void prepare_request(const std::string& url, std::size_t max_bytes);
    void finish_run();

    static std::size_t WriteCallback1(void* data, std::size_t size, std::size_t count, void* target);
    static std::size_t WriteCallback2(void* data, std::size_t size, std::size_t count, void* target);
    static std::uint32_t hexToUnsignedInt(const std::string& text);

    void* transfer_handle = nullptr;  // CURL*
    std::string base_address;
    std::string manifest_name;
    std::string local_folder;
    std::string manifest_address;
    float progress = 0.0f;
    std::int32_t manifest_time = 0;
    mutable std::mutex state_mutex;
    std::mutex transfer_mutex;
    std::atomic<bool> stop_flag{false};
    std::atomic<bool> downloading{false};
    std::shared_ptr<std::thread> download_thread;
    std::unordered_map<std::uint32_t, int> manifest_versions;
    std::deque<std::uint32_t> queue;
    std::function<void()> completion_routine;

    transfer_limits limits;   // guarded by the transfer mutex
    std::mutex thread_mutex;  // guards download_thread between starts and waits
    std::string temp_token;   // process id and client, for temporary names
};

}  // namespace zt1
