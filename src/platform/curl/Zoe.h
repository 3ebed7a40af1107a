#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zoe {

// Result codes handed to the result callback (and returned by start() when it cannot begin).
enum Result {
    SUCCESS = 0,
    UNKNOWN_ERROR = 1,
    INVALID_URL = 2,
    INVALID_TARGET_FILE_PATH = 3,
    ALREADY_DOWNLOADING = 4,
    OPEN_TARGET_FILE_FAILED = 5,
    NETWORK_ERROR = 6,
    HTTP_ERROR = 7,
    WRITE_TARGET_FILE_FAILED = 8,
    SIZE_MISMATCH = 9,
    RENAME_TARGET_FILE_FAILED = 10,
    SLICE_DOWNLOAD_FAILED = 11,
    CANCELED = 12,
};

enum DownloadState { IDLE = 0, DOWNLOADING = 1, STOPPING = 2 };

// Slice policies: AUTO splits into up to one slice per thread (never below 256 KiB each),
// FIXED_COUNT uses `value` slices, FIXED_SIZE uses slices of `value` bytes.
enum SlicePolicy { AUTO = 0, FIXED_COUNT = 1, FIXED_SIZE = 2 };

// A segmented HTTP(S) downloader on libcurl. Downloads into a temporary file beside the target
// and renames it onto the target on success only; a failed or stopped transfer removes its
// temporary file. Callbacks come on the downloader's own threads.
class Zoe
{
public:
    using ResultFunctor = std::function<void(int result)>;
    using ProgressFunctor = std::function<void(int64_t total, int64_t downloaded)>;
    using SpeedFunctor = std::function<void(int64_t bytesPerSecond)>;
    using VerboseFunctor = std::function<void(const std::string& line)>;

    Zoe();
    ~Zoe();
    Zoe(const Zoe&) = delete;
    Zoe& operator=(const Zoe&) = delete;

    // Process-wide set-up and release of the transfer library (reference counted).
    static int GlobalInit();
    static void GlobalUnInit();
    static const char* ResultText(int result);

    void setThreadNum(int threads);
    int threadNum() const { return m_threadNum; }
    void setSlicePolicy(int policy, int64_t value);
    // Accepted for compatibility; unfinished slices are never kept (see README).
    void setUncompletedSliceSavePolicy(int policy) { m_uncompletedSlicePolicy = policy; }
    void setVerboseOutput(VerboseFunctor verbose);
    // A PEM bundle of certificate authorities to trust instead of the system's (empty: system).
    void setCaInfo(const std::string& caBundlePath) { m_caInfo = caBundlePath; }

    // Starts downloading url (fully encoded) to targetPath (UTF-8); returns SUCCESS when the
    // transfer has begun, else the reason it could not.
    int start(const std::string& url, const std::string& targetPath, ResultFunctor result,
              ProgressFunctor progress, SpeedFunctor speed);
    // Asks a running transfer to end; its result callback reports CANCELED.
    void stop();
    int state() const { return m_state.load(); }

private:
    struct Job;
    void run(std::shared_ptr<Job> job);
    void verbose(const std::string& line);

    int m_threadNum = 1;
    int m_slicePolicy = AUTO;
    int64_t m_sliceValue = 0;
    int m_uncompletedSlicePolicy = 0;
    std::string m_caInfo;
    std::mutex m_verboseMutex;
    VerboseFunctor m_verbose;
    std::atomic<int> m_state{IDLE};
    std::shared_ptr<Job> m_job;
    std::thread m_controller;
};

} // namespace zoe
