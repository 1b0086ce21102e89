#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace veloria {

/// The most that a reply of the API server may hold. The largest it sends, the user data of a player who has cleared
/// every stage, is about 26 KB; the resource reply is kept whole, whatever its length.
inline constexpr std::size_t kLargestReplyBytes = 1 << 20;

struct HttpRequestPacketNew {
    enum class Type { Post = 1, Download = 2 };

    Type requestType = Type::Post;

    // A POST.
    std::vector<std::string> headers;
    std::string url;
    std::string requestData;

    // A download.
    std::vector<std::string> downloadUrls;
    std::filesystem::path downloadDir;

    /// The most that a reply, or each downloaded file, may hold; a larger one fails the transfer.
    std::size_t largestBody = kLargestReplyBytes;
};

struct HttpResponsePacketNew {
    HttpRequestPacketNew request;
    std::string responseData;  ///< the body of a POST's reply, or the error text of a failed transfer
    int responseCode = 0;      ///< the HTTP status; 0 when none came
    bool succeed = false;      ///< the transfer ended with a status from 200 to 299
};

}  // namespace veloria
