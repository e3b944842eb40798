/*
 * Downloads themes over HTTP with curl into the store folder. schedule_theme_download fetches the
 * manifest on the caller's thread: a JSON object mapping hex uids to versions. It queues every uid
 * whose server version is higher than the local one, then starts one thread that downloads each
 * queued theme to a temporary file, checks it and renames it into place. state_mutex guards
 * addresses, manifest versions, queue, progress and the completion routine. transfer_mutex guards
 * the single curl handle and the limits, and thread_mutex guards the thread object. A client
 * destroyed on its own download thread hands that thread to a process-wide list, which later
 * constructions and the module unload join.
 */
#include "theme/lumivex_web_client_v1.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include "theme/lumivex_theme_file_serializer_v1.h"
#include "theme/lumivex_theme_v1.h"

namespace zt1 {

namespace fs = std::filesystem;

namespace {

// The client whose run this thread is doing, if any.
thread_local const lumivex_web_client_v1* running_client = nullptr;

// curl_global_init must run before any handle is made; the once-flag makes concurrent first
// constructions call it just once.
void init_curl_once()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Non-zero aborts the transfer: a stop does not wait for the server's next bytes.
int abort_on_stop(void* stop_flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // The pointer is the client's atomic stop flag, passed as XFERINFODATA in prepare_request.
    return static_cast<const std::atomic<bool>*>(stop_flag)->load() ? 1 : 0;
}

// Download threads whose client was released on the thread itself, which
// cannot join itself. Each is at its very end; the next client made joins
// them, and so does the module at unload, before its code goes away.
class ending_threads {
public:
    void add(std::thread thread)
    {
        std::lock_guard lock(mutex);
        threads.push_back(std::move(thread));
    }

    void join_all()
    {
        std::vector<std::thread> ending;
        {
            std::lock_guard lock(mutex);
            // Swapping under the lock and joining outside it lets a thread being joined still call
            // add without blocking on this mutex.
            ending.swap(threads);
        }
        for (std::thread& t : ending) {
            // A thread cannot join itself, so if the caller is one of the listed threads, it goes
            // back on the list for a later join.
            if (t.get_id() == std::this_thread::get_id()) {
                add(std::move(t));
            } else if (t.joinable()) {
                t.join();
            }
        }
    }

private:
    std::mutex mutex;
    std::vector<std::thread> threads;
};

// On the heap, so that a thread may still hand itself over while the
// module's other static objects go; freed once the last of them is joined.
ending_threads*& threads_ending_instance()
{
    // Allocated once and returned by reference, so the unload hook can delete it and set it to
    // null.
    static auto* threads = new ending_threads;
    return threads;
}

ending_threads& threads_ending()
{
    ending_threads*& threads = threads_ending_instance();
    // A client that outlives the unload's join still gets a list.
    if (!threads) threads = new ending_threads;
    return *threads;
}

struct join_at_unload {
    ~join_at_unload()
    {
        ending_threads*& threads = threads_ending_instance();
        // Joins every thread handed over so far, before the module's code is unloaded.
        threads->join_all();
        delete threads;
        // Set to null so that threads_ending makes a new list if a client is destroyed after this
        // point.
        threads = nullptr;
    }
} joined_at_unload;

std::string hex8(std::uint32_t uid)
{
    // The uid as hex with no prefix or suffix. constructThemeURL splits this text as 2, 2 and 4
    // characters.
    return lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, nullptr, nullptr);
}

}  // namespace

lumivex_web_client_v1::lumivex_web_client_v1()
{
    init_curl_once();
    // Joins threads left by clients that were released on their own download thread; each of those
    // threads has already finished its work.
    threads_ending().join_all();
    transfer_handle = curl_easy_init();
    char token[64];
    // The process id plus this object's address keep temporary names apart between hosts sharing
    // the folder and between clients in one process. For example, pid 4120 at address 0x7f3a10
    // gives ".4120-7f3a10".
    std::snprintf(token, sizeof token, ".%ld-%llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)));
    temp_token = token;
}

lumivex_web_client_v1::~lumivex_web_client_v1()
{
    // Set first so that a running transfer aborts through abort_on_stop and the run loop ends
    // before the join.
    stop_flag = true;
    if (running_client == this) {
        // The last owner let go on our own download thread (the completion
        // routine held it): the run is over and touches this client no more;
        // the thread is joined once it has ended.
        std::lock_guard lock(thread_mutex);
        // The thread cannot join itself, so it goes to the list that the next constructed client
        // or the module unload joins.
        if (download_thread && download_thread->joinable()) threads_ending().add(std::move(*download_thread));
    } else {
        try {
            // Join errors are swallowed because a destructor must not throw.
            wait_for_download();
        } catch (...) {}
    }
    // Cleaned up only after the run has stopped using the handle: either the thread was joined, or
    // this is its own final step.
    if (transfer_handle) curl_easy_cleanup(static_cast<CURL*>(transfer_handle));
}

void lumivex_web_client_v1::init(const std::string& base, const std::string& name, const std::string& folder)
{
    std::lock_guard lock(state_mutex);
    base_address = base;
    manifest_name = name;
    local_folder = folder;
    // Default manifest address; for example, base "srv" and name "list" give "srv/list.json".
    // set_manifest_url can replace it.
    manifest_address = base + "/" + name + ".json";
}

void lumivex_web_client_v1::set_manifest_url(const std::string& url)
{
    std::lock_guard lock(state_mutex);
    manifest_address = url;
}

std::string lumivex_web_client_v1::get_base_url() const
{
    std::lock_guard lock(state_mutex);
    return base_address;
}

void lumivex_web_client_v1::set_transfer_limits(const transfer_limits& l)
{
    std::lock_guard lock(transfer_mutex);
    limits = l;
}

float lumivex_web_client_v1::get_download_themes_percentage() const
{
    // -1 means no run is active; while a run is active, the progress value goes from 0 to 100 as
    // themes finish.
    if (!downloading) return -1.0f;
    std::lock_guard lock(state_mutex);
    return progress;
}

int lumivex_web_client_v1::get_server_version_of_theme(std::uint32_t uid) const
{
    std::lock_guard lock(state_mutex);
    const auto found = manifest_versions.find(uid);
    // Returns 0 for a uid absent from the last parsed manifest, the same value that stands for
    // "not held" in the queueing comparison.
    return found == manifest_versions.end() ? 0 : found->second;
}

// Only sets the flag, which the transfer callbacks and the run loop check; call wait_for_download
// to join the thread.
void lumivex_web_client_v1::stop_download() { stop_flag = true; }

void lumivex_web_client_v1::wait_for_download()
{
    // Joining from the download thread would block on itself, so a system_error is thrown instead.
    if (running_client == this) throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    {
        std::lock_guard lock(thread_mutex);
        if (download_thread && download_thread->joinable()) download_thread->join();
    }
    // Cleared after the join so that the next start is not refused as stopped.
    stop_flag = false;
}

std::string lumivex_web_client_v1::constructThemeURL(std::uint32_t uid) const
{
    const std::string h = hex8(uid);
    // For example, hex "0a1b2c3d" gives base + "/0a/1b/2c3d.lvx".
    return get_base_url() + "/" + h.substr(0, 2) + "/" + h.substr(2, 2) + "/" + h.substr(4, 4) + ".lvx";
}

std::string lumivex_web_client_v1::constructLocalPathTemp(std::uint32_t uid) const
{
    std::lock_guard lock(state_mutex);
    // The uid hex plus this client's token and ".lvx~" give each client its own temporary file for
    // a theme.
    return (fs::path(local_folder) / (hex8(uid) + temp_token + ".lvx~")).string();
}

std::string lumivex_web_client_v1::constructLocalPathFinal(std::uint32_t uid) const
{
    std::lock_guard lock(state_mutex);
    // The same "theme_" + hex + ".lvx" name that the store writes and scans.
    return (fs::path(local_folder) /
            lumivex_theme_file_serializer_v1::unsignedIntToHexWithPrefixAndSuffix(uid, "theme_", ".lvx"))
        .string();
}

std::uint32_t lumivex_web_client_v1::hexToUnsignedInt(const std::string& text)
{
    return lumivex_theme_file_serializer_v1::hexToUnsignedInt(text);
}

// ---- requests ----

void lumivex_web_client_v1::prepare_request(const std::string& url, std::size_t max_bytes)
{
    // Runs with transfer_mutex held. The handle keeps options from earlier requests, so every
    // request sets all of them again.
    CURL* curl = static_cast<CURL*>(transfer_handle);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Never raise signals in a host process (name resolution time-outs would).
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, for redirects too, so a redirect cannot switch to another
    // scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    // The transfer aborts when the speed stays below this rate for low_speed_seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.low_speed_bytes_per_second);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.low_speed_seconds);
    // A declared size above max_bytes is refused; the write callbacks also count the bytes
    // actually received.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
    // Progress callbacks are off by default; turning them on lets abort_on_stop end a transfer
    // once stop_flag is set.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abort_on_stop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_flag);
    // An error page is never a manifest or a theme.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Asks for the server's modification time, which is read back as CURLINFO_FILETIME_T after the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
}

bool lumivex_web_client_v1::download_manifest()
{
    if (stop_flag) return false;
    std::string address;
    std::int32_t last_time;
    {
        std::lock_guard lock(state_mutex);
        address = manifest_address;
        // Copied under state_mutex so that the transfer runs without holding it, and pollers of
        // progress and versions are not blocked.
        last_time = manifest_time;
    }

    manifest_target target;
    curl_off_t file_time = -1;
    {
        std::lock_guard lock(transfer_mutex);
        // Null when curl_easy_init failed in the constructor.
        if (!transfer_handle) return false;
        CURL* curl = static_cast<CURL*>(transfer_handle);
        target.limit = limits.max_manifest_bytes;
        prepare_request(address, target.limit);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &lumivex_web_client_v1::WriteCallback1);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
        const CURLcode code = curl_easy_perform(curl);
        if (code != CURLE_OK) {
            std::cerr << "curl_easy_perform() failed: " << curl_easy_strerror(code) << std::endl;
            return false;
        }
        if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &file_time) != CURLE_OK) file_time = -1;
    }

    // -1 means the server sent no time, so the body is parsed. Otherwise a time no later than the
    // stored one keeps the previous versions and still returns true; for example, a stored 1000
    // and a server time of 1000 skip the parse.
    if (file_time != -1 && file_time <= last_time) {
        std::cout << "No new manifest to download." << std::endl;
        return true;
    }

    // Iterative parsing: nesting depth cannot exhaust the stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(target.body.data(), target.body.size());
    if (document.HasParseError() || !document.IsObject()) {
        std::cerr << "JSON parsing error." << std::endl;
        return false;
    }
    std::unordered_map<std::uint32_t, int> versions;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        // Non-integer values are skipped; each key is read as a hexadecimal uid.
        if (!member->value.IsInt()) continue;
        const std::uint32_t uid =
            hexToUnsignedInt(std::string(member->name.GetString(), member->name.GetStringLength()));
        // A name that is not hexadecimal reads as 0, which is nobody's theme.
        if (uid == 0) continue;
        versions[uid] = member->value.GetInt();
    }
    std::lock_guard lock(state_mutex);
    // The whole map is replaced, so a uid dropped from the manifest reports 0 afterwards.
    manifest_versions = std::move(versions);
    // Times above the int32 range are clamped. A -1 stays -1, so the next manifest is parsed
    // whatever its time.
    manifest_time = file_time > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                         : static_cast<std::int32_t>(file_time);
    return true;
}

bool lumivex_web_client_v1::download_theme(const std::string& url, const std::string& path)
{
    // Runs with transfer_mutex held by download_one; the file is closed on every path after it
    // opens.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::cerr << "Failed to open file for writing: " << path << std::endl;
        return false;
    }
    if (!transfer_handle) {
        std::fclose(file);
        return false;
    }
    CURL* curl = static_cast<CURL*>(transfer_handle);
    // Counts the bytes written against max_theme_bytes; the stop flag is checked again for each
    // chunk.
    file_target target{file, &stop_flag, 0, limits.max_theme_bytes};
    prepare_request(url, target.limit);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &lumivex_web_client_v1::WriteCallback2);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) std::cerr << "curl_easy_perform() failed: " << curl_easy_strerror(code) << std::endl;
    const bool closed = std::fclose(file) == 0;
    // A failed close counts as a failure because buffered data may not have reached the file.
    // download_one removes the temporary file either way.
    return code == CURLE_OK && closed;
}

std::size_t lumivex_web_client_v1::WriteCallback1(void* data, std::size_t size, std::size_t count, void* t)
{
    auto* target = static_cast<manifest_target*>(t);
    const std::size_t n = size * count;
    // The remaining room is the limit minus the bytes held, floored at zero so it cannot wrap. For
    // example, with limit 100 and body 90, a 20-byte chunk returns 0 and curl aborts with a write
    // error, while a 10-byte chunk is accepted.
    if (n > target->limit - std::min(target->limit, target->body.size())) return 0;
    try {
        target->body.append(static_cast<const char*>(data), n);
    } catch (const std::bad_alloc&) {
        // Running out of memory aborts the transfer instead of throwing through curl.
        return 0;
    }
    return n;
}

std::size_t lumivex_web_client_v1::WriteCallback2(void* data, std::size_t size, std::size_t count, void* t)
{
    auto* target = static_cast<file_target*>(t);
    if (target->stop->load()) return 0;
    if (size == 0) return 0;
    const std::size_t n = size * count;
    // written never exceeds limit, so this subtraction cannot wrap.
    if (n > target->limit - target->written) return 0;
    const std::size_t items = std::fwrite(data, size, count, target->file);
    // curl passes size 1, so the item count equals the bytes written. A short fwrite returns less
    // than asked, and curl ends the transfer.
    target->written += items * size;
    return items;
}

// ---- scheduling and the run ----

bool lumivex_web_client_v1::schedule_theme_download(const std::unordered_map<std::uint32_t, int>& local_versions,
                                                    bool start, const std::function<void()>& on_done)
{
    // The manifest is fetched on the caller's thread under transfer_mutex, so this waits while a
    // run is downloading a theme.
    if (!download_manifest()) return false;
    bool queued_any;
    {
        std::lock_guard lock(state_mutex);
        for (const auto& [uid, server_version] : manifest_versions) {
            const auto local = local_versions.find(uid);
            // A uid is queued when the server version exceeds the local one, with 0 for a theme
            // not held. For example: server 3 and local 2 is queued, server 1 and not held is
            // queued, server 2 and local 2 is not.
            if (server_version > (local == local_versions.end() ? 0 : local->second)) queue.push_back(uid);
        }
        queued_any = !queue.empty();
    }
    // Starts only when no run is active and no stop is pending; otherwise the queued uids wait,
    // and true still reports that the manifest was read.
    if (start && !downloading && !stop_flag && queued_any) return start_download_themes(on_done);
    return true;
}

bool lumivex_web_client_v1::start_download_themes(const std::function<void()>& on_done)
{
    std::string folder;
    {
        std::lock_guard lock(state_mutex);
        // Checked again further down after the folder work, since another caller may start a run
        // in between.
        if (downloading || queue.empty() || local_folder.empty()) return false;
        folder = local_folder;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        // A folder that cannot be created ends the start with false before any run state changes.
        if (ec || !fs::is_directory(folder, ec)) return false;
    }
    {
        std::lock_guard lock(state_mutex);
        if (downloading) return false;
        completion_routine = on_done;
        // Set before the thread exists, so a concurrent start is refused and polling reports 0
        // rather than -1.
        downloading = true;
        progress = 0.0f;
    }
    stop_flag = false;

    std::lock_guard lock(thread_mutex);
    try {
        // The earlier run has ended (the flag was clear); collect its thread.
        if (download_thread && download_thread->joinable()) download_thread->join();
        // The thread runs on this client, so the client must outlive the thread; the destructor
        // joins it or hands it over.
        download_thread = std::make_shared<std::thread>(&lumivex_web_client_v1::downloadThemesTask, this);
    } catch (...) {
        // Thread creation failed: the routine is dropped and the flag cleared, so a later start
        // can try again.
        std::function<void()> dropped;
        {
            std::lock_guard state(state_mutex);
            // Moved out under the lock and destroyed after it, outside every lock.
            dropped.swap(completion_routine);
        }
        downloading = false;
        return false;
    }
    return true;
}

bool lumivex_web_client_v1::holds_theme(const std::string& path, std::uint32_t uid)
{
    lumivex_theme_v1 theme;
    // A file that parses but carries another uid is refused.
    return lumivex_theme_file_serializer_v1::read_theme_from_file(theme, path) && theme.get_uuid() == uid;
}

bool lumivex_web_client_v1::rename_file(const std::string& temp, const std::string& final_path)
{
    std::error_code ec;
    // An existing final file is replaced only when it is older than the temporary file; with equal
    // times, the stored file stays.
    if (fs::exists(final_path, ec)) {
        const auto final_time = fs::last_write_time(final_path, ec);
        if (ec) return false;
        const auto temp_time = fs::last_write_time(temp, ec);
        if (ec || final_time >= temp_time) return false;
    } else if (ec) {
        return false;
    }
    // Atomic within the folder: a reader in another host sees the old file or the new one.
    fs::rename(temp, final_path, ec);
    return !ec;
}

void lumivex_web_client_v1::download_one(std::uint32_t uid)
{
    // Any exception fails only this theme.
    try {
        const std::string url = constructThemeURL(uid);
        const std::string temp = constructLocalPathTemp(uid);
        const std::string final_path = constructLocalPathFinal(uid);
        bool ok;
        {
            std::lock_guard lock(transfer_mutex);
            ok = download_theme(url, temp);
        }
        // Only a file that reads as the theme asked for replaces a stored one.
        ok = ok && holds_theme(temp, uid) && rename_file(temp, final_path);
        if (!ok) {
            // Neither a failed nor a refused download leaves a temporary file behind; errors from
            // remove are ignored.
            std::error_code ec;
            fs::remove(temp, ec);
        }
    } catch (...) {
        // A failed theme; the run goes on.
    }
}

void lumivex_web_client_v1::downloadThemesTask()
{
    // Marks this thread so that wait_for_download and the destructor can tell when they run on it.
    running_client = this;
    downloading = true;
    std::size_t count;
    {
        std::lock_guard lock(state_mutex);
        // count is fixed here, so uids queued later wait for another run. With 4 queued, progress
        // goes 25, 50, 75, 100.
        count = queue.size();
    }
    std::size_t done = 0;
    while (done < count && !stop_flag) {
        std::uint32_t uid;
        {
            std::lock_guard lock(state_mutex);
            uid = queue.empty() ? 0 : queue.front();
        }
        // 0 is treated as no theme, and an empty queue ends the run.
        if (uid == 0) break;
        download_one(uid);
        std::lock_guard lock(state_mutex);
        done += 1;
        progress = float(done) * 100.0f / float(count);
        // The front stays in the queue while its download runs and is popped only afterwards,
        // under the lock.
        if (!queue.empty()) queue.pop_front();
    }
    finish_run();
}

void lumivex_web_client_v1::finish_run()
{
    std::function<void()> routine;
    {
        std::lock_guard lock(state_mutex);
        routine.swap(completion_routine);
    }
    // A stopped run skips the routine, which is still released below.
    if (!stop_flag && routine) {
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
        try {
            routine();
        } catch (...) {
            // The routine's failure must not end the host.
        }
    }
    // While the routine runs, this is still true, so a download started from inside it is refused
    // rather than started.
    downloading = false;
    // Released outside every lock and after the last use of this client: the
    // routine may hold the last reference to the client's owner.
    try {
        routine = nullptr;
    } catch (...) {}
    // A thread-local, not a member: it is written after the release above may already have
    // destroyed the client, whose destructor then saw this thread as its own.
    running_client = nullptr;
}

}  // namespace zt1
