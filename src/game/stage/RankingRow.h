#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/app/Json.h"
#include "game/app/Records.h"
#include "game/app/Ui.h"

namespace veloria {

/// One line of a ranking among friends.
struct RankingRow {
    std::string accountSeq;
    std::string name = "0";
    std::string pictureUrl = "0";
    /// As the server keeps it; shownScore() is what the player sees.
    int score = 0;
    int stars = 0;
};

/// From the highest key to the lowest; equal rows keep their order.
void sortRowsByKeyDescending(std::vector<RankingRow>& rows, int RankingRow::*key);

/// The ranking of one stage: the server's `scores` from high to low, then the friends who stand on that stage.
std::vector<RankingRow> stageRanking(const Json& scores, int stage, const std::vector<FriendRecord>& friends,
                                     const std::string& ownAccount);

/// What the player sees for each point of a stored score.
inline constexpr int kShownPerPoint = 20;

/// A stored score as it is shown, with thousands separators.
std::string shownScore(int score);

/// The largest that a friend's picture is ever drawn, in design units: in the rows of a list. In the star ranking's
/// pins, and on the map zoomed in all the way, it comes to 19.
inline constexpr float kLargestPortraitSide = 25;
/// The largest side of a friend's picture that is shown at all, in pixels: that of the largest profile pictures, eleven
/// times what it is drawn with. The worst such files, a JPEG of four channels that fills a download with coefficients
/// and a PNG of 16-bit channels, interlaced and filtered by the Paeth predictor, take about 60 ms to decode in the
/// release build (the PNG 50 to 77 over runs), one of 1024 up to 106, and the lists decode those of all the rows they
/// show in one frame.
inline constexpr int kLargestPortraitPixels = 640;

/// The picture that was downloaded from `url`, read afresh and stretched to `size`; null if there is none that loads.
/// It keeps no more pixels than a side of `sharpSide` design units shows, since one from outside may have any number.
Sprite* downloadedPicture(const std::string& url, Size size, float sharpSide, int largestSide = kLargestPictureSide);
/// A friend's picture, the same way.
Sprite* downloadedPortrait(const std::string& url, Size size);
/// Whether downloaded bytes would be shown as a friend's picture.
bool isPortrait(std::string_view bytes);
/// Whether a downloaded file is shown as a friend's picture. It is decoded as it is shown, and the picture kept for
/// then, so that the file is not decoded twice.
bool showsAsPortrait(const std::string& file);

/// The same for a `profileImageUrl`, which may stand for no picture.
Sprite* profilePicture(const std::string& url, float side);

/// A friend's downloaded picture, scaled to a square of `side`; the blank portrait where there is none that loads.
Sprite* friendPortrait(const std::string& pictureUrl, float side = 25);

}  // namespace veloria
