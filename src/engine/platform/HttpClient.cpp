/*
 * Runs requests side by side on a libcurl multi handle, which the scheduler's calls to poll() move
 * along. get() files each transfer under its easy handle and starts it; poll() advances them all,
 * takes out those that have finished and hands each callback the body or nothing. The map of
 * transfers is the only record of what is under way.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <map>

#include "engine/action/Scheduler.h"

namespace engine {
namespace {

constexpr long kConnectSeconds = 10;
constexpr long kTransferSeconds = 30;
constexpr long kHttpOk = 200;
constexpr long kMaxRedirects = 5;

struct Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
    std::string body;
    std::size_t largestBody = 0;
    HttpClient::Callback callback;
};

/// Stops the transfer, as a write error, once the body would grow past its largest.
std::size_t appendBytes(char* bytes, std::size_t, std::size_t count, void* to) {
    Transfer& transfer = *static_cast<Transfer*>(to);
    // The body never exceeds its largest, so the subtraction cannot wrap. With a limit of 100 and
    // 90 bytes held, 10 more are taken and 11 are refused.
    if (count > transfer.largestBody - transfer.body.size()) return 0;
    transfer.body.append(bytes, count);
    return count;
}

}  // namespace

struct HttpClient::Transfers {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
    std::map<CURL*, Transfer> byHandle;
};

HttpClient::HttpClient() : transfers_(std::make_unique<Transfers>()) { scheduler().schedule(this, &HttpClient::poll); }

HttpClient::~HttpClient() { scheduler().removeTimers(this); }

int HttpClient::pendingCount() const { return static_cast<int>(transfers_->byHandle.size()); }

void HttpClient::get(const std::string& url, std::size_t largestBody, Callback callback) {
    Transfer created{.largestBody = largestBody, .callback = std::move(callback)};
    CURL* handle = created.handle.get();
    // libcurl keeps a pointer to this entry, so it must be the one in the map, whose entries do
    // not move when others come or go.
    Transfer& transfer = transfers_->byHandle.emplace(handle, std::move(created)).first->second;

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Refuses at once a body whose declared length is too large; appendBytes() catches one that does not declare it.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(largestBody));
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(transfers_->multi.get(), handle);
}

void HttpClient::poll() {
    if (transfers_->byHandle.empty()) return;
    CURLM* multi = transfers_->multi.get();
    int left = 0;
    curl_multi_perform(multi, &left);
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        CURL* handle = message->easy_handle;
        long status = 0;
        // Stays 0 after a failed transfer, so a 200 answer that broke off halfway does not count
        // as a success.
        if (message->data.result == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        // The message is no longer valid after this call, so its handle and result are read
        // beforehand.
        curl_multi_remove_handle(multi, handle);

        // Taken out of the map before the callback runs, so that pendingCount() no longer includes
        // it and the callback can start another request. The handle is freed when `done` goes, at
        // the end of this round.
        Transfer done = std::move(transfers_->byHandle.extract(handle).mapped());
        done.callback(status == kHttpOk ? std::optional(std::move(done.body)) : std::nullopt);
    }
}

}  // namespace engine
