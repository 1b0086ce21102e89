/*
 * Answers a content path with bytes made in memory: the configuration, a notice's poster or a
 * portrait. The functions that build paths serve both the addresses given out and the matching of
 * requests, so the two can't drift apart. Posters are kept after the first request for one, while
 * a portrait is drawn again each time.
 */
#include "server/content/Content.h"

#include <fmt/core.h>

#include "server/Json.h"
#include "server/LocalServer.h"
#include "server/content/Pictures.h"

namespace server {
namespace {

constexpr const char* kConfigurationPath = "/cdn/config/android/1_000_012_config.json";
constexpr const char* kStorePage = "https://veloria.example/store";
constexpr const char* kReviewPage = "https://veloria.example/review";

// The game keeps a download under the last part of its address, so those must all differ.
std::string portraitPath(int person) { return fmt::format("/cdn/profile/portrait_{}.png", person); }
std::string noticePath(const Notice& notice) { return fmt::format("/cdn/notice/notice_{}.png", notice.number); }

// The port is what follows the colon, so "host:8080" gives "8080". Without a colon, `find` returns
// npos, adding 1 wraps to 0, and the whole host is sent as the port.
Json configuration(const std::string& host) {
    return Json::object({{"use", 0},
                         {"text", ""},
                         {"domain", host},
                         {"port", host.substr(host.find(':') + 1)},
                         {"gift_flg", true},
                         {"ios_review_url", kReviewPage},
                         {"android_review_url", kReviewPage},
                         {"ios_update_url", kStorePage},
                         {"android_update_url", kStorePage}});
}

/// Each notice's picture, drawn once, since drawing one takes long and always gives the same. Requests that come while
/// they are drawn wait for them, and only those.
const std::string& noticePicture(const Notice& notice) {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> drawn;
        for (const Notice& each : notices()) drawn.push_back(noticePng(each));
        return drawn;
    }();
    // The index is the notice's distance from the start of the table, so `notice` must refer to an
    // element of notices() and not to a copy.
    return pictures[static_cast<std::size_t>(&notice - notices().data())];
}

}  // namespace

std::span<const Notice> notices() {
    // Each number names a picture's path and must be unique. The 20 crystals promised in the
    // second notice are kCouponCrystals in ShopCalls.cpp, so the two must change together.
    static const Notice all[] = {
        {1,
         "벨로리아에 오신 것을 환영해요!",
         "환영해요!",
         {"오를렌과 함께 일곱 월드를 지나", "여신 벨로리아를 찾아 떠나요.", "길 위에는 별자리 카드도 숨어 있어요."},
         "매일 접속하면 크리스탈 +1"},
        {2,
         "별빛 쿠폰 선물이 도착했어요",
         "별빛 쿠폰 선물",
         {"설정의 쿠폰 등록에 아래 번호를 넣으면", "크리스탈 20개를 드려요.", "한 사람이 한 번만 쓸 수 있어요."},
         kSampleCoupon},
    };
    return all;
}

std::string noticeUrl(const std::string& host, const Notice& notice) { return "http://" + host + noticePath(notice); }

// Only persons from 0 to kPortraits - 1 have a picture that contentAt will find.
std::string portraitUrl(const std::string& host, int person) { return "http://" + host + portraitPath(person); }

std::optional<File> contentAt(const std::string& path, const std::string& host) {
    if (path == kConfigurationPath) return File{configuration(host).str() + '\n', "application/json"};
    for (const Notice& notice : notices()) {
        if (path == noticePath(notice)) return File{noticePicture(notice), "image/png"};
    }
    for (int person = 0; person < kPortraits; ++person) {
        if (path == portraitPath(person)) return File{portraitPng(person), "image/png"};
    }
    return {};
}

}  // namespace server
