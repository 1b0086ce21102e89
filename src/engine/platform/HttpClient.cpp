#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <map>

#include "engine/action/Scheduler.h"

namespace engine {
namespace {

constexpr long kConnectSeconds = 10;
constexpr long kTransferSeconds = 30;
constexpr long kHttpOk = 200;

struct Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
    std::string body;
    HttpClient::Callback callback;
};

std::size_t appendBytes(char* bytes, std::size_t, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, count);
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

void HttpClient::get(const std::string& url, Callback callback) {
    Transfer created{.callback = std::move(callback)};
    CURL* handle = created.handle.get();
    Transfer& transfer = transfers_->byHandle.emplace(handle, std::move(created)).first->second;

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.body);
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
        if (message->data.result == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, handle);

        Transfer done = std::move(transfers_->byHandle.extract(handle).mapped());
        done.callback(status == kHttpOk ? std::optional(std::move(done.body)) : std::nullopt);
    }
}

}  // namespace engine
