/*
 * Posts forms with libcurl, each on a worker thread of its own, and hands the results back on the
 * thread that calls poll. A post checks the URL's scheme and starts a worker; the worker runs
 * transfer and queues its reply through finish; poll empties that queue and runs the callbacks.
 * One mutex guards the queue and the counters, a second one the set of running transfers and the
 * stop flag. No callback runs until poll is called, and waitAll waits for the transfers but not
 * for their callbacks.
 */
#include "engine/device/CurlFormPoster.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"

namespace eng {
namespace {

// How long a transfer's wait for its socket lasts at most before it looks again.
constexpr int kPollMs = 1000;

// The global setup has to come before any handle is made, so the constructor calls this; call_once
// keeps later posters from repeating it.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

struct Sink {
    std::string body;
    std::size_t cap = 0;
    bool overflow = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // A reply of exactly the cap passes. With a cap of 10 and 8 bytes held, a chunk of 4 would
    // make 12: the flag is set and none of the chunk is kept.
    if (sink->body.size() + n > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body.append(data, n);
    return n;
}

// Which transfers are running, so that the poster's end can wake each one at once.
struct Running {
    std::mutex mutex;
    std::set<CURLM*> handles;
    bool stopping = false;
};

HttpReply transfer(const std::string& url, const std::string& body, const CurlFormPoster::Settings& s,
                   Running& running) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl ? curl_multi_init() : nullptr;
    if (!curl || !multi) {
        if (curl) curl_easy_cleanup(curl);
        reply.error = "curl_easy_init failed";
        return reply;
    }
    Sink sink;
    sink.cap = s.maxReplyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, s.allowHttp ? "http,https" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is not followed: a 302 ends as an error with its status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps this pointer without copying the data, so body must outlive the transfer; it
    // belongs to the worker's lambda.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_multi_add_handle(multi, curl);

    // A multi handle rather than one blocking call: the poster's end wakes the wait and the transfer stops
    // there, instead of running on to its timeout.
    bool stopped = false;
    {
        // Checked and registered under one lock: the destructor either finds this handle in the
        // set and wakes it, or has already set stopping, and the loop is not entered.
        std::lock_guard lock(running.mutex);
        stopped = running.stopping;
        if (!stopped) running.handles.insert(multi);
    }
    CURLcode rc = CURLE_OK;
    int active = 1;
    while (!stopped && active > 0) {
        if (curl_multi_perform(multi, &active) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        // Sleeps until the socket is ready, a wakeup comes or kPollMs passes; a wakeup sent just
        // before the call still ends it at once.
        if (active > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        std::lock_guard lock(running.mutex);
        stopped = running.stopping;
    }
    {
        std::lock_guard lock(running.mutex);
        // Taken out of the set before the cleanup below, or the destructor could wake a freed
        // handle.
        running.handles.erase(multi);
    }
    int left = 0;
    // The loop's end only says nothing is active; the transfer's own result is in its done
    // message.
    while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == curl) rc = m->data.result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // The order matters: an overflow also leaves a write error in rc, so it is tested first to
    // give the clearer message.
    if (stopped) {
        reply.error = "stopped: the game is quitting";
    } else if (sink.overflow) {
        reply.error = "reply too large (over " + std::to_string(s.maxReplyBytes) + " bytes)";
    } else if (rc != CURLE_OK) {
        reply.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    } else if (reply.status < 200 || reply.status >= 300) {
        reply.error = "HTTP status " + std::to_string(reply.status);
    } else {
        reply.ok = true;
        reply.body = std::move(sink.body);
    }
    return reply;
}

}  // namespace

struct CurlFormPoster::Impl {
    struct Done {
        Callback callback;
        HttpReply reply;
    };
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::list<std::thread> workers;
    std::vector<Done> done;
    std::size_t inFlight = 0;
    std::size_t undelivered = 0;
    Running running;

    void finish(Callback cb, HttpReply reply) {
        std::lock_guard lock(mutex);
        done.push_back({std::move(cb), std::move(reply)});
        --inFlight;
        idle.notify_all();
    }
};

CurlFormPoster::CurlFormPoster() : CurlFormPoster(Settings{}) {}

CurlFormPoster::CurlFormPoster(Settings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
    initCurlOnce();
}

// Stops running transfers instead of waiting for their timeouts, then joins, since the workers
// still use impl_. Callbacks not yet polled are dropped uncalled.
CurlFormPoster::~CurlFormPoster() {
    {
        std::lock_guard lock(impl_->running.mutex);
        impl_->running.stopping = true;
        for (CURLM* m : impl_->running.handles) curl_multi_wakeup(m);
    }
    for (auto& w : impl_->workers) w.join();
}

void CurlFormPoster::post(const std::string& url, const FormFields& fields, Callback onDone) {
    const std::string scheme = lowerScheme(url);
    const bool allowed = scheme == "https" || (scheme == "http" && settings_.allowHttp);
    std::lock_guard lock(impl_->mutex);
    ++impl_->undelivered;
    if (!allowed) {
        log::engine("http: refused to post to " + url + " (only https" +
                    std::string(settings_.allowHttp ? " or http" : "") + ")");
        // A refusal goes through the queue as well, so its callback runs from poll and not inside
        // post.
        impl_->done.push_back({std::move(onDone), HttpReply{false, 0, {}, "scheme not allowed: " + url}});
        return;
    }
    ++impl_->inFlight;
    Impl* impl = impl_.get();
    impl->workers.emplace_back(
        [impl, url, body = fields.encode(), s = settings_, cb = std::move(onDone)]() mutable {
            HttpReply reply = transfer(url, body, s, impl->running);
            impl->finish(std::move(cb), std::move(reply));
        });
}

void CurlFormPoster::poll() {
    std::vector<Impl::Done> done;
    {
        std::lock_guard lock(impl_->mutex);
        done.swap(impl_->done);
        impl_->undelivered -= done.size();
        // Workers are joined only when none is in flight, so poll does not wait on a transfer;
        // finished threads stay in the list until then.
        if (impl_->inFlight == 0) {
            for (auto& w : impl_->workers) w.join();  // all have returned: joining is immediate
            impl_->workers.clear();
        }
    }
    // Run outside the lock: a callback may call post or pending, which take the same mutex.
    for (auto& d : done) {
        if (!d.reply.ok) log::engine("http: post failed: " + d.reply.error);
        if (d.callback) d.callback(d.reply);
    }
}

std::size_t CurlFormPoster::pending() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->undelivered;
}

void CurlFormPoster::waitAll() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->inFlight == 0; });
}

}  // namespace eng
