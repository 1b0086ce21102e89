#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace veloria {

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
};

struct HttpResponsePacketNew {
    HttpRequestPacketNew request;
    std::string responseData;  ///< the body of a POST's reply, or the error text of a failed transfer
    int responseCode = 0;      ///< the HTTP status; 0 when none came
    bool succeed = false;      ///< the transfer ended with a status from 200 to 299
};

}  // namespace veloria
