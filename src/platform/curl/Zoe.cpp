/*
 * Downloads one file over HTTP or HTTPS, in parallel byte ranges where the server supports them,
 * and puts it in place only when complete. start() checks the arguments, opens a temporary file
 * beside the target and starts the controller thread, which executes run(): a probe request, a
 * slice plan, worker threads and the final rename. Workers write through one descriptor, each at
 * its own offsets. They share a Job, whose atomic stop and failure values are polled by the
 * libcurl progress callback, so a cancel or a first failure ends the other transfers as well.
 */
#include "Zoe.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace zoe {

namespace {

std::mutex g_globalMutex;
int g_globalRefs = 0;

// Automatic planning aims at one slice per 256 KiB, up to the thread count.
constexpr int64_t kMinAutoSlice = 256 * 1024;

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// scheme://host/path of a URL, without user information, query or fragment (safe to print).
std::string RedactUrl(const std::string& url)
{
    std::string out = url;
    // Cut first, so a slash or @ in the query is not taken for part of the address.
    const size_t cut = out.find_first_of("?#");
    if (cut != std::string::npos)
        out.erase(cut);
    const size_t schemeEnd = out.find("://");
    if (schemeEnd != std::string::npos) {
        const size_t hostStart = schemeEnd + 3;
        const size_t pathStart = out.find('/', hostStart);
        // Only an @ before the first slash ends user information: user@host/a becomes host/a,
        // while host/a@b stays as it is.
        const size_t at = out.find('@', hostStart);
        if (at != std::string::npos && (pathStart == std::string::npos || at < pathStart))
            out.erase(hostStart, at + 1 - hostStart);
    }
    return out;
}

bool WriteAll(int fd, const char* data, size_t size, int64_t offset)
{
    while (size > 0) {
        // pwrite() takes its own position, so workers can share the descriptor without moving a
        // common file offset. A short write goes on with the rest.
        const ssize_t n = ::pwrite(fd, data, size, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

} // namespace

// State of one download, shared by the controller, the workers and stop(). The atomics are used
// without a lock, while mutex guards activeWorkers and cv announces its changes. total stays 0
// while the size is unknown.
struct Zoe::Job
{
    std::string url;
    std::string target;
    std::string temp;
    int fd = -1;
    bool httpsOnly = false;
    std::string caInfo;
    ResultFunctor result;
    ProgressFunctor progress;
    SpeedFunctor speed;

    std::atomic<bool> stop{false};
    std::atomic<int> failure{SUCCESS};
    std::atomic<int64_t> total{0};
    std::atomic<int64_t> downloaded{0};

    std::mutex mutex;
    std::condition_variable cv;
    int activeWorkers = 0;

    void fail(int code)
    {
        // The exchange succeeds only while no failure is recorded, so the first cause is kept and
        // later ones are dropped.
        int expected = SUCCESS;
        failure.compare_exchange_strong(expected, code);
    }
    bool shouldEnd() const { return stop.load() || failure.load() != SUCCESS; }
};

namespace {

// State of one request behind libcurl's callbacks, with pointers into the Job; total may be null.
// error keeps the exact reason when FetchWrite() refuses data, which libcurl itself reports only
// as a write error.
struct Fetch
{
    std::atomic<bool>* stop = nullptr;
    std::atomic<int>* failure = nullptr;
    std::atomic<int64_t>* downloaded = nullptr;
    std::atomic<int64_t>* total = nullptr;
    int fd = -1;
    int64_t offset = 0;  // file position of the first byte of this fetch
    int64_t limit = -1;  // number of bytes expected, or -1 when unknown
    int64_t written = 0;
    bool requirePartial = false;
    bool probe = false;   // only learn the size: keep nothing, stop after the headers
    bool checked = false;
    long status = 0;
    int error = SUCCESS;
    std::string contentRange;
    CURL* curl = nullptr;
};

// An easy handle cleaned up at the end of its scope.
struct CurlCleanup {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

size_t FetchWrite(char* data, size_t size, size_t count, void* user)
{
    auto* f = static_cast<Fetch*>(user);
    const size_t bytes = size * count;
    if (!f->checked) {
        f->checked = true;
        curl_easy_getinfo(f->curl, CURLINFO_RESPONSE_CODE, &f->status);
        if (f->probe)
            return 0;  // the probe ends here; its status and headers are all we need
        // A server that answers 200 sends the whole file from byte 0, which would land at the
        // slice's offset.
        if (f->requirePartial && f->status != 206) {
            f->error = SLICE_DOWNLOAD_FAILED;
            return 0;
        }
    }
    // Tested before writing, so surplus bytes never reach the range of the next slice.
    if (f->limit >= 0 && f->written + int64_t(bytes) > f->limit) {
        f->error = SIZE_MISMATCH;
        return 0;
    }
    if (!WriteAll(f->fd, data, bytes, f->offset + f->written)) {
        f->error = WRITE_TARGET_FILE_FAILED;
        return 0;
    }
    f->written += int64_t(bytes);
    f->downloaded->fetch_add(int64_t(bytes));
    return bytes;
}

size_t FetchHeader(char* data, size_t size, size_t count, void* user)
{
    auto* f = static_cast<Fetch*>(user);
    const std::string line(data, size * count);
    // The name is matched in lower case because its case varies between servers; 14 is its length
    // with the colon.
    if (StartsWith(Lower(line), "content-range:"))
        f->contentRange = line.substr(14);
    if (StartsWith(line, "HTTP/"))
        f->contentRange.clear();  // a new response (after a redirect) starts
    return size * count;
}

int FetchProgress(void* user, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t)
{
    auto* f = static_cast<Fetch*>(user);
    // Only the single stream fills in the total here, and only once: for the probe and for slices
    // the pointer is null.
    if (f->total && f->limit < 0 && dlTotal > 0 && f->total->load() == 0)
        f->total->store(int64_t(dlTotal));
    // A non-zero return makes libcurl abort the request. It also calls this while no data flows,
    // so a stalled transfer notices a stop too.
    return (f->stop->load() || f->failure->load() != SUCCESS) ? 1 : 0;
}

void SetCommonOptions(CURL* c, const std::string& url, bool httpsOnly, const std::string& caInfo,
                      Fetch* f)
{
    if (!caInfo.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caInfo.c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, httpsOnly ? "https" : "http,https");
    // Keeps a redirect from leading an https download to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, httpsOnly ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // Less than 1 byte per second for 60 seconds ends the request as stalled.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "zoe/1.0");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &FetchWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, f);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &FetchHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, f);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &FetchProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, f);
    f->curl = c;
}

// "bytes a-b/N" → N, or -1 when absent or unknown.
int64_t TotalFromContentRange(const std::string& value)
{
    const size_t slash = value.find('/');
    if (slash == std::string::npos)
        return -1;
    const std::string rest = value.substr(slash + 1);
    char* end = nullptr;
    const long long n = std::strtoll(rest.c_str(), &end, 10);
    if (end == rest.c_str() || n < 0)
        return -1;
    return int64_t(n);
}

} // namespace

Zoe::Zoe() = default;

Zoe::~Zoe()
{
    // The controller thread uses this object, so the destructor asks it to end and waits,
    // including for its result callback.
    stop();
    if (m_controller.joinable())
        m_controller.join();
}

int Zoe::GlobalInit()
{
    std::lock_guard<std::mutex> lock(g_globalMutex);
    // Only the first user initialises libcurl and the last one cleans up, so each GlobalInit()
    // needs its GlobalUnInit().
    if (g_globalRefs++ == 0)
        return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? SUCCESS : UNKNOWN_ERROR;
    return SUCCESS;
}

void Zoe::GlobalUnInit()
{
    std::lock_guard<std::mutex> lock(g_globalMutex);
    if (g_globalRefs > 0 && --g_globalRefs == 0)
        curl_global_cleanup();
}

const char* Zoe::ResultText(int result)
{
    switch (result) {
    case SUCCESS: return "success";
    case INVALID_URL: return "invalid url";
    case INVALID_TARGET_FILE_PATH: return "invalid target file path";
    case ALREADY_DOWNLOADING: return "already downloading";
    case OPEN_TARGET_FILE_FAILED: return "cannot open the target file";
    case NETWORK_ERROR: return "network error";
    case HTTP_ERROR: return "http error";
    case WRITE_TARGET_FILE_FAILED: return "cannot write the target file";
    case SIZE_MISMATCH: return "size mismatch";
    case RENAME_TARGET_FILE_FAILED: return "cannot rename the target file";
    case SLICE_DOWNLOAD_FAILED: return "slice download failed";
    case CANCELED: return "canceled";
    default: return "unknown error";
    }
}

void Zoe::setThreadNum(int threads)
{
    m_threadNum = std::clamp(threads, 1, 32);
}

void Zoe::setSlicePolicy(int policy, int64_t value)
{
    // With a value of 0 or less, run() plans the slices automatically.
    m_slicePolicy = policy;
    m_sliceValue = value;
}

void Zoe::setVerboseOutput(VerboseFunctor verbose)
{
    std::lock_guard<std::mutex> lock(m_verboseMutex);
    m_verbose = std::move(verbose);
}

void Zoe::verbose(const std::string& line)
{
    // The lock is held during the call: lines from several threads do not overlap, and the
    // callback must not call setVerboseOutput().
    std::lock_guard<std::mutex> lock(m_verboseMutex);
    if (m_verbose)
        m_verbose(line);
}

int Zoe::start(const std::string& url, const std::string& targetPath, ResultFunctor result,
               ProgressFunctor progress, SpeedFunctor speed)
{
    if (m_state.load() != IDLE)
        return ALREADY_DOWNLOADING;
    // run() stores IDLE before that callback, so the first test passes there, and joining its own
    // thread would deadlock.
    if (m_controller.get_id() == std::this_thread::get_id())
        return ALREADY_DOWNLOADING;  // called from inside the result callback
    // An ended controller must be joined before m_controller takes a new thread. This waits for a
    // result callback that is still running.
    if (m_controller.joinable())
        m_controller.join();

    const std::string lowerUrl = Lower(url);
    if (!StartsWith(lowerUrl, "http://") && !StartsWith(lowerUrl, "https://"))
        return INVALID_URL;
    if (targetPath.empty() || targetPath.back() == '/')
        return INVALID_TARGET_FILE_PATH;

    auto job = std::make_shared<Job>();
    job->url = url;
    job->target = targetPath;
    job->httpsOnly = StartsWith(lowerUrl, "https://");
    job->caInfo = m_caInfo;
    job->result = std::move(result);
    job->progress = std::move(progress);
    job->speed = std::move(speed);

    std::vector<char> name(targetPath.begin(), targetPath.end());
    const char suffix[] = ".part.XXXXXX";
    // sizeof counts the terminating zero that mkstemp() needs; mkstemp() replaces the six X.
    // Beside the target, the file can be renamed within one file system.
    name.insert(name.end(), suffix, suffix + sizeof(suffix));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return OPEN_TARGET_FILE_FAILED;
    ::fchmod(fd, 0644);
    job->fd = fd;
    job->temp = name.data();

    // Set before the thread starts, otherwise a quick run() could store IDLE first and have it
    // overwritten.
    m_state.store(DOWNLOADING);
    m_job = job;
    m_controller = std::thread([this, job] { run(job); });
    return SUCCESS;
}

void Zoe::stop()
{
    if (m_state.load() == IDLE || !m_job)
        return;
    // Only requests the end: run() cleans up and reports CANCELED later.
    m_job->stop.store(true);
    int expected = DOWNLOADING;
    // Fails if run() has stored IDLE in the meantime, so an idle state does not turn into
    // STOPPING.
    m_state.compare_exchange_strong(expected, STOPPING);
}

// Body of the controller thread. Each stage is skipped once a failure or stop is recorded, but the
// finish runs in every case, so the temporary file is closed and the result reported.
void Zoe::run(std::shared_ptr<Job> job)
{
    verbose("start " + RedactUrl(job->url));

    // 1. Probe: does the server answer a range, and how large is the file?
    std::string effectiveUrl = job->url;
    int64_t total = -1;
    bool sliced = false;
    {
        Fetch f;
        f.stop = &job->stop;
        f.failure = &job->failure;
        f.downloaded = &job->downloaded;
        f.total = nullptr;
        f.fd = job->fd;
        f.probe = true;
        const CurlHandle handle(curl_easy_init());
        CURL* c = handle.get();
        SetCommonOptions(c, job->url, job->httpsOnly, job->caInfo, &f);
        // Asks for one byte: a 206 carries the full size in Content-Range, while a 200 means the
        // range was ignored and leads to one stream.
        curl_easy_setopt(c, CURLOPT_RANGE, "0-0");
        const CURLcode rc = curl_easy_perform(c);
        long status = f.status;
        // A response without a body never reaches FetchWrite(), so f.status is still 0.
        if (!status)
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        char* eff = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &eff) == CURLE_OK && eff)
            effectiveUrl = eff;

        // A stop is tested first, since it also makes the request fail. CURLE_WRITE_ERROR below is
        // the normal end of the probe, because FetchWrite() refuses the body; 416, the usual
        // answer for an empty file, goes on as one stream.
        if (job->stop.load()) {
            job->fail(CANCELED);
        } else if (rc != CURLE_OK && rc != CURLE_WRITE_ERROR) {
            verbose(std::string("probe failed: ") + curl_easy_strerror(rc));
            job->fail(NETWORK_ERROR);
        } else if (status >= 400 && status != 416) {
            verbose("probe answered " + std::to_string(status));
            job->fail(HTTP_ERROR);
        } else if (status == 206) {
            total = TotalFromContentRange(f.contentRange);
            sliced = total > 0 && m_threadNum > 0;
        }
    }

    // 2. Plan the slices: [begin, end) byte ranges, or one open-ended stream.
    std::vector<std::pair<int64_t, int64_t>> slices;
    if (job->failure.load() == SUCCESS && sliced) {
        int64_t sliceSize = 0;
        if (m_slicePolicy == FIXED_SIZE && m_sliceValue > 0) {
            sliceSize = m_sliceValue;
        } else if (m_slicePolicy == FIXED_COUNT && m_sliceValue > 0) {
            // Rounded up, so there are never more slices than asked: 10 bytes in 4 slices give
            // lengths 3, 3, 3, 1, while 6 slices give size 2 and only 5 of them.
            sliceSize = (total + m_sliceValue - 1) / m_sliceValue;
        } else {
            // 600000 bytes with 8 threads: the division rounds up to 3, which gives three slices
            // of 200000 bytes.
            const int64_t count =
                std::clamp<int64_t>((total + kMinAutoSlice - 1) / kMinAutoSlice, 1, m_threadNum);
            sliceSize = (total + count - 1) / count;
        }
        sliceSize = std::max<int64_t>(sliceSize, 1);
        for (int64_t b = 0; b < total; b += sliceSize)
            slices.emplace_back(b, std::min(total, b + sliceSize));
        job->total.store(total);
        // Gives the file its final length before the workers write at their offsets.
        if (::ftruncate(job->fd, off_t(total)) != 0)
            job->fail(WRITE_TARGET_FILE_FAILED);
        verbose("size " + std::to_string(total) + " in " + std::to_string(slices.size())
                + " slices");
    } else if (job->failure.load() == SUCCESS) {
        verbose("no ranges: one stream");
    }

    // 3. Run the workers; this thread reports progress and speed meanwhile.
    std::atomic<size_t> nextSlice{0};
    std::vector<std::thread> workers;
    // Uses locals of run() by reference, so the workers must be joined before these go out of
    // scope.
    auto worker = [&, job] {
        for (;;) {
            if (job->shouldEnd())
                break;
            int64_t begin = 0, end = -1;
            if (sliced) {
                // Each index is handed out once, so no slice is fetched twice and a fast worker
                // takes more of them.
                const size_t i = nextSlice.fetch_add(1);
                if (i >= slices.size())
                    break;
                begin = slices[i].first;
                end = slices[i].second;
            }
            Fetch f;
            f.stop = &job->stop;
            f.failure = &job->failure;
            f.downloaded = &job->downloaded;
            f.total = sliced ? nullptr : &job->total;
            f.fd = job->fd;
            f.offset = begin;
            f.limit = sliced ? end - begin : -1;
            f.requirePartial = sliced;
            const CurlHandle handle(curl_easy_init());
            CURL* c = handle.get();
            SetCommonOptions(c, effectiveUrl, job->httpsOnly, job->caInfo, &f);
            curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
            std::string range;
            if (sliced) {
                // end is exclusive but an HTTP range is inclusive: 200000 to 400000 becomes
                // 200000-399999.
                range = std::to_string(begin) + "-" + std::to_string(end - 1);
                curl_easy_setopt(c, CURLOPT_RANGE, range.c_str());
            }
            const CURLcode rc = curl_easy_perform(c);
            if (job->stop.load())
                break;
            // Looked at before rc, which would say only that writing failed.
            if (f.error != SUCCESS) {
                job->fail(f.error);
            } else if (rc == CURLE_HTTP_RETURNED_ERROR) {
                job->fail(HTTP_ERROR);
            } else if (rc != CURLE_OK) {
                // If another worker failed first, FetchProgress() cut this transfer short; its
                // message would mislead, and fail() keeps the earlier code.
                if (job->failure.load() == SUCCESS)
                    verbose(std::string("transfer failed: ") + curl_easy_strerror(rc));
                job->fail(NETWORK_ERROR);
            } else if (f.limit >= 0 && f.written != f.limit) {
                job->fail(SIZE_MISMATCH);
            } else if (!sliced) {
                // A stream must match the announced size, if there was one. The real count then
                // becomes the total, so the last progress call shows a complete download.
                const int64_t announced = job->total.load();
                if (announced > 0 && f.written != announced)
                    job->fail(SIZE_MISMATCH);
                job->total.store(f.written);
            }
            if (!sliced)
                break;
        }
        std::lock_guard<std::mutex> lock(job->mutex);
        --job->activeWorkers;
        job->cv.notify_all();
    };

    if (job->failure.load() == SUCCESS && !job->stop.load()) {
        const int count = sliced ? int(std::min<size_t>(size_t(m_threadNum), slices.size())) : 1;
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            // The full count is set before a thread starts, so a worker that ends at once cannot
            // stop the loop below early.
            job->activeWorkers = count;
        }
        for (int i = 0; i < count; ++i)
            workers.emplace_back(worker);

        using Clock = std::chrono::steady_clock;
        auto lastSpeed = Clock::now();
        int64_t lastBytes = 0;
        std::unique_lock<std::mutex> lock(job->mutex);
        while (job->activeWorkers > 0) {
            // Wakes after 200 ms or when a worker ends. The lock is released for the callbacks, so
            // that workers can count themselves out meanwhile.
            job->cv.wait_for(lock, std::chrono::milliseconds(200));
            lock.unlock();
            const int64_t now = job->downloaded.load();
            if (job->progress)
                job->progress(job->total.load(), now);
            const auto t = Clock::now();
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(t - lastSpeed).count();
            if (ms >= 1000 && job->speed) {
                // 300000 bytes in 1200 ms give 250000 bytes per second.
                job->speed((now - lastBytes) * 1000 / ms);
                lastSpeed = t;
                lastBytes = now;
            }
            lock.lock();
        }
        lock.unlock();
        for (std::thread& w : workers)
            w.join();
    }

    // 4. Finish: rename onto the target on success, else remove the temporary file.
    int result = job->stop.load() ? int(CANCELED) : job->failure.load();
    // Flushed before the rename, so the target name is not given to data that could not be stored.
    if (result == SUCCESS && ::fsync(job->fd) != 0)
        result = WRITE_TARGET_FILE_FAILED;
    ::close(job->fd);
    job->fd = -1;
    // rename() replaces an existing target in one step; if the download fails, the old file stays
    // as it was.
    if (result == SUCCESS && std::rename(job->temp.c_str(), job->target.c_str()) != 0)
        result = RENAME_TARGET_FILE_FAILED;
    if (result != SUCCESS)
        ::unlink(job->temp.c_str());
    if (result == SUCCESS && job->progress)
        job->progress(job->total.load(), job->downloaded.load());
    verbose(std::string("done: ") + ResultText(result));

    // Stored before the callback, so other threads already see the download as ended.
    m_state.store(IDLE);
    if (job->result)
        job->result(result);
}

} // namespace zoe
