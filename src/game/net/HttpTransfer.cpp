/*
 * Turns a request packet into a response packet with libcurl, on the calling thread. A POST
 * collects its body in memory, a download writes each URL to a file; both set up an easy handle
 * around a Sink that limits the size, then go through run(), which drives the transfer and judges
 * the outcome. Failures come back as false with the reason in responseData, and performTransfer
 * stores the result in `succeed`.
 */
#include "game/net/HttpTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <sstream>

#include "game/net/DownloadedFile.h"

namespace veloria {
namespace {

// Covers a whole transfer, connecting included. Each file of a download has its own 30 seconds.
constexpr long kTransferSeconds = 30;
constexpr long kConnectSeconds = 10;
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 1000;
constexpr auto kSchemes = "http,https";

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};
using EasyHandle = std::unique_ptr<CURL, Releaser<curl_easy_cleanup>>;
using MultiHandle = std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>>;
using HeaderList = std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>>;
using ParsedUrl = std::unique_ptr<CURLU, Releaser<curl_url_cleanup>>;

// Accepts "localhost", "[::1]" and numeric addresses such as 127.0.0.1. The digits-and-dots test
// keeps out a name like 127.example.com, which merely starts the same way. A URL that cannot be
// parsed yields no host and counts as remote.
bool isLoopback(const std::string& url) {
    const ParsedUrl parsed(curl_url());
    char* text = nullptr;
    curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME);
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) return false;
    const std::string host = std::unique_ptr<char, Releaser<curl_free>>(text).get();
    const bool numeric = host.find_first_not_of("0123456789.") == host.npos;
    return host == "localhost" || host == "[::1]" || (numeric && host.starts_with("127."));
}

/// Where a body goes, with the room that it has left.
struct Sink {
    std::ostream& stream;
    std::size_t room;
    bool overflowed = false;
};

/// Stops the transfer, as a write error, once the body would outgrow its room.
std::size_t writeData_new(char* data, std::size_t, std::size_t size, void* to) {
    Sink& sink = *static_cast<Sink*>(to);
    if (size > sink.room) {
        sink.overflowed = true;
        return 0;
    }
    sink.room -= size;
    return sink.stream.write(data, static_cast<std::streamsize>(size)) ? size : 0;
}

// The handle keeps a pointer to `sink`, so the sink must stay in place until the transfer is over.
// The URL is copied by libcurl.
EasyHandle configureCURL_new(const std::string& url, Sink& sink) {
    EasyHandle curl(curl_easy_init());
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    // Without this, libcurl may use signals for its timeouts, which does not go with running on a
    // worker thread.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeData_new);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    // Refuses at once a body whose declared length is too large; the sink catches one that does not declare it.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.room));
    // An empty proxy also overrides the proxy settings of the environment, so that local servers
    // are reached directly.
    if (isLoopback(url)) curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    return curl;
}

/// curl_easy_perform, but a stop request ends it at once.
CURLcode performUntilStopped(CURL* curl, const std::stop_token& stop) {
    const MultiHandle multi(curl_multi_init());
    if (curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return CURLE_FAILED_INIT;
    // curl_multi_wakeup may be called from another thread, and it ends the poll below early.
    // Declared after `multi`, the callback is unregistered before the handle it uses is cleaned
    // up.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK && count > 0) {
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    // A stop leaves the loop before the transfer has finished, so there is no message and the
    // result reads as aborted. `count` is reused here for the messages still queued.
    const CURLMsg* done = curl_multi_info_read(multi.get(), &count);
    const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
    // The message belongs to the multi handle and does not survive this call, so its result is
    // copied out first.
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

// Returns false in every case, so that callers can report a reason and fail in one expression.
bool fail(HttpResponsePacketNew& response, std::string reason) {
    response.responseData = std::move(reason);
    return false;
}

bool run(const EasyHandle& curl, const Sink& sink, HttpResponsePacketNew& response, const std::stop_token& stop) {
    const CURLcode result = performUntilStopped(curl.get(), stop);
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.responseCode = static_cast<int>(status);
    // Tested before the general error, because an overflow in the sink reaches this point as a
    // mere write error.
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED)
        return fail(response, "larger than " + std::to_string(response.request.largestBody) + " bytes");
    if (result != CURLE_OK) return fail(response, curl_easy_strerror(result));
    // Integer division: 204 / 100 is 2 and passes, 302 / 100 is 3 and fails. A POST does not
    // follow redirects, so a 302 ends here as "HTTP status 302".
    return status / 100 == 2 || fail(response, "HTTP status " + std::to_string(status));
}

bool processPostTask_new(HttpResponsePacketNew& response, const std::stop_token& stop) {
    const HttpRequestPacketNew& request = response.request;
    HeaderList headers;
    // The append returns the head of the list, which takes over from the released pointer. libcurl
    // does not copy the list, so `headers` is declared before `curl` and outlives it.
    for (const std::string& line : request.headers) headers.reset(curl_slist_append(headers.release(), line.c_str()));

    std::ostringstream body;
    Sink sink{body, request.largestBody};
    const EasyHandle curl = configureCURL_new(request.url, sink);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl reads the body from this memory during the transfer without copying it. The explicit
    // size lets the body contain zero bytes.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.requestData.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.requestData.size()));
    // On failure the body received so far is dropped, even that of an error page; responseData
    // then holds the reason.
    if (!run(curl, sink, response, stop)) return false;
    response.responseData = std::move(body).str();
    return true;
}

bool downloadFile(HttpResponsePacketNew& response, const std::stop_token& stop) {
    DownloadedFile file(response.request.downloadDir, response.request.url, DownloadedFile::Writer::Queue);
    if (!file.isOpen()) return fail(response, "refused file name, or cannot create the file");
    Sink sink{file.content(), response.request.largestBody};
    const EasyHandle curl = configureCURL_new(response.request.url, sink);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, kMaxRedirects);
    // keep() is reached only after a complete transfer with a 2xx status.
    return run(curl, sink, response, stop) && (file.keep() || fail(response, "cannot write the file"));
}

bool processDownloadTask_new(HttpResponsePacketNew& response, const std::stop_token& stop) {
    for (const std::string& url : response.request.downloadUrls) {
        // After a failure this names the URL that failed. An empty list succeeds with a status of
        // 0.
        response.request.url = url;
        if (!downloadFile(response, stop)) return false;
    }
    return true;
}

}  // namespace

HttpResponsePacketNew performTransfer(HttpRequestPacketNew request, std::stop_token stop) {
    // A static local is initialised once, at the first transfer, even if several threads arrive
    // together.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    HttpResponsePacketNew response{std::move(request)};
    const bool post = response.request.requestType == HttpRequestPacketNew::Type::Post;
    response.succeed = post ? processPostTask_new(response, stop) : processDownloadTask_new(response, stop);
    return response;
}

}  // namespace veloria
