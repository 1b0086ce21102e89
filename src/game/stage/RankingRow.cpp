/*
 * Builds the rows of a friends' ranking and loads the downloaded pictures shown in them.
 * stageRanking() joins the server's scores with the friend records by account. The picture
 * functions build on one another, and a null from a failed load passes up to friendPortrait(),
 * which puts the blank portrait in its place.
 */
#include "game/stage/RankingRow.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/Image.h"
#include "game/app/Text.h"

namespace veloria {

void sortRowsByKeyDescending(std::vector<RankingRow>& rows, int RankingRow::*key) {
    std::ranges::stable_sort(rows, std::greater{}, key);
}

std::vector<RankingRow> stageRanking(const Json& scores, int stage, const std::vector<FriendRecord>& friends,
                                     const std::string& ownAccount) {
    std::vector<RankingRow> rows;
    bool hasOwnRow = false;
    for (const Json& entry : scores.objects()) {
        RankingRow row{.accountSeq = entry["friend_accountSeq"].text(), .score = entry["score"].number()};
        // The exchange is reached only for the player's own account: its first entry passes and
        // later ones are dropped.
        if (row.accountSeq == ownAccount && std::exchange(hasOwnRow, true)) continue;
        for (const FriendRecord& person : friends) {
            // An account that matches no friend keeps the default "0" as its name and picture.
            if (person.accountSeq == row.accountSeq)
                row = {row.accountSeq, person.nickname, person.profileImageUrl, row.score};
        }
        rows.push_back(std::move(row));
    }
    // Sorting comes before the friends without a score are added, so they stay at the end in the
    // order of the friend list.
    sortRowsByKeyDescending(rows, &RankingRow::score);

    for (const FriendRecord& person : friends) {
        if (person.accountSeq == ownAccount || person.lastClearStage != stage) continue;
        rows.push_back({person.accountSeq, person.nickname, person.profileImageUrl});
    }
    return rows;
}

std::string shownScore(int score) {
    // Clamping ahead of the multiplication keeps it within an int: the limit is 2147483647 / 20 =
    // 107374182, shown as 2147483640. A negative score shows as 0, and 1500 as 30000.
    return changeReal3PointComa(std::clamp(score, 0, INT_MAX / kShownPerPoint) * kShownPerPoint);
}

namespace {

FileLimits downloadLimits(float sharpSide, int largestSide) {
    // Rounded up, so that no sharpness is lost: 25 units at a content scale of 1.5 are 37.5
    // pixels, kept as 38.
    return {largestSide, static_cast<int>(std::ceil(sharpSide * pictures().contentScale()))};
}

}  // namespace

Sprite* downloadedPicture(const std::string& url, Size size, float sharpSide, int largestSide) {
    const FileLimits limits = downloadLimits(sharpSide, largestSide);
    Sprite* picture = Sprite::createFromFile(files().writablePath(returnUrlFileName(url)), limits);
    if (picture) picture->setContentSize(size);
    return picture;
}

Sprite* downloadedPortrait(const std::string& url, Size size) {
    return downloadedPicture(url, size, kLargestPortraitSide, kLargestPortraitPixels);
}

bool isPortrait(std::string_view bytes) { return decodeImage(bytes, kLargestPortraitPixels).has_value(); }

bool showsAsPortrait(const std::string& file) {
    // These must be the limits that downloadedPortrait() passes on, or the kept picture would not
    // fit the later request.
    return pictures().fileTexture(file, downloadLimits(kLargestPortraitSide, kLargestPortraitPixels)) != nullptr;
}

Sprite* profilePicture(const std::string& url, float side) {
    // A text too short to be an address gives null without a look at the files.
    return url.size() >= kShortestPictureUrl ? downloadedPortrait(url, {side, side}) : nullptr;
}

Sprite* friendPortrait(const std::string& pictureUrl, float side) {
    Sprite* portrait = profilePicture(pictureUrl, side);
    if (!portrait) portrait = sprite("friend_null.png");
    // The blank portrait has not been sized yet; for a downloaded one this repeats the same size.
    portrait->setContentSize({side, side});
    return portrait;
}

}  // namespace veloria
