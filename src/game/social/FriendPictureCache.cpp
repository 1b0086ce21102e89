/*
 * Serves portraits from downloaded files and starts a download for a missing one. The row shows
 * the blank portrait until a later redraw finds the file.
 */
#include "game/social/FriendPictureCache.h"

#include "engine/platform/HttpClient.h"
#include "game/net/DownloadedFile.h"

namespace veloria {
namespace {

constexpr Size kPortraitSize{25, 25};

void onProfileImageDownloaded(const std::string& url, const std::string& bytes) {
    if (!isPortrait(bytes)) return;
    DownloadedFile file(files().writablePath(), url, DownloadedFile::Writer::MainThread);
    if (file.isOpen() && file.content() << bytes) file.keep();
}

}  // namespace

Sprite* FriendPictureCache::portrait(const std::string& url) {
    if (url.size() >= shortestUrl) {
        if (Sprite* picture = downloadedPortrait(url, kPortraitSize)) return picture;
        // insert() reports true for a new address alone, so the redraw every second does not start
        // the download again, not even after a failed one.
        if (requested.insert(url).second) download(url);
    }
    return sprite("friend_null.png");
}

void FriendPictureCache::download(const std::string& url) {
    httpClient().get(url, kLargestPictureBytes,
                     [url, owner = Ref<Node>(&list)](const std::optional<std::string>& body) {
                         if (body && owner->isRunning()) onProfileImageDownloaded(url, *body);
                     });
}

}  // namespace veloria
