// Loads what later scenes would stall on, in steps spaced so that the title keeps moving. The percentage is a paced
// display, not a measure of the work.

#include <algorithm>

#include "game/title/StartScene.h"

namespace veloria {
namespace {

/// An asset, or with "{}" in its name one for each number from `first` to `last`.
struct Family {
    std::string_view name;
    int first = 0;
    int last = 0;
};

// clang-format off
constexpr Family kTextures[] = {
    {"102_break_ptc"}, {"block_{}_particle", 0, 5}, {"block_33_particle"}, {"block_ice_particle"},
    {"bumb_block_{}_particle", 0, 5}, {"card_ptc"}, {"change_block_{}", 1, 4}, {"change_block_style_particle"},
    {"change_block_stype_{}", 1, 6}, {"change_dark"}, {"change_dark{}", 2, 3}, {"cross_sp_particle"}, {"fall_ptc"},
    {"fall_ptc{}", 2, 9}, {"finsh_bg_ptc"}, {"firefly"}, {"five_sp_ bumb_and_bumb_particle"},
    {"five_sp_ bumb_particle"}, {"five_sp_particle"}, {"five_sp_particle{}", 2, 4}, {"getstar_ptc"}, {"iris"},
    {"light_main_particle"}, {"light_main_particle2"}, {"light_particle"}, {"light_particle2"},
    {"light_short_particle"}, {"lightning_particle"}, {"map_1_star"}, {"map3_2_ptc"}, {"map3_{}_ptc", 4, 6},
    {"map3_ptc"}, {"match_normal_{}", 1, 6}, {"match_normal_sec_{}", 1, 6}, {"match_normal_sec_33"},
    {"match_normal_sec_ice"}, {"mission_type2_ptc"}, {"mist_tutorial{}", 1, 2}, {"mist"}, {"monster_skill_ptc"},
    {"music_ptc_{}", 1, 6}, {"npc_ptc"}, {"oops_ptc"}, {"result_ok"}, {"result_ok{}", 2, 3}, {"sad_ptc"},
    {"setup_cloud"}, {"setup_cloud2"}, {"setup_snow_ptc"}, {"shooting_star_ptc"}, {"shooting_star2_ptc"}, {"snow_ptc"},
    {"sp_5_particle"}, {"sp_5_small_particle"}, {"sp_particle"}, {"sp_stage_bg_ptc"}, {"stage_move_btn_ptc"},
    {"stone_break_ptc"}, {"stone_mission_ptc"}, {"swap_ptc"}, {"title_bg_ptc"}, {"up_bumb_particle"},
    {"png/tile_01_{}", 0, 4}, {"png/tile_02_0"}, {"png/tile_02_{}", 2, 4}, {"png/tile_11_{}", 0, 4},
    {"png/tile_12_{}", 0, 4}, {"world4snow"}, {"player_ptc"},
};

constexpr Family kSounds[] = {
    {"result_win"}, {"result_lose"}, {"walk_{}", 0, 8}, {"jump_player"}, {"ufo"}, {"stage_btn"}, {"open_stage"},
    {"start_game"}, {"UIComButton"}, {"UIComButton_close"}, {"UIComButton_buy"}, {"UIComButton_{}", 5, 15},
    {"block_ice"}, {"block_stone"}, {"block_find_ring"}, {"change_block0"}, {"block_dark"}, {"block_add_dark"},
    {"block_add_ice"}, {"block_add_stone"}, {"block_left_right_up_down"}, {"block_bump_{}", 1, 2}, {"block_star_fly"},
    {"block_star_attack"}, {"no_match_block"}, {"swap_block"}, {"shuffle_block"}, {"wow"}, {"good_job"},
    {"five_match_connect_line"}, {"wow_retry"}, {"ghost"}, {"intro_first"}, {"change_block{}", 0, 5},
    {"match_chain_0{}", 1, 8},
};
// clang-format on

std::vector<std::string> namesOf(std::span<const Family> families) {
    std::vector<std::string> names;
    for (const Family& family : families) {
        std::ranges::move(numbered(family.name, family.first, family.last), std::back_inserter(names));
    }
    return names;
}

// One step of gotoWorldMap. The table names carry no extension: "png/tile_01_{}" from 0 to 4 is
// loaded as png/tile_01_0.png to png/tile_01_4.png, while the sounds get their file names from
// soundFile.
void loadInterfaceAndEffects() {
    pictures().loadSheet("gui2.plist");
    for (const std::string& name : namesOf(kTextures)) pictures().texture(name + ".png");
    for (const std::string& name : namesOf(kSounds)) audio().preload(soundFile(name));
}

// The returned function runs later and holds only a view of the name, so pass text that outlives
// the wait, such as the string literals in gotoWorldMap.
std::function<void()> sheetLoader(std::string_view plist) {
    return [plist] { pictures().loadSheet(plist); };
}

}  // namespace

// Called when the session start is sent, so the count already runs during the requests. It needs
// the nodes that the constructor made and hid.
void StartScene::showLoading() {
    loadingPercent = 0;
    loadingSpinner->setVisible(true);
    loadingLabel->setVisible(true);
    paceLoadingCount(0.05);
}

// Drops the running tick before scheduling it anew, so the count goes on from its present number
// with the new interval alone.
void StartScene::paceLoadingCount(float interval) {
    unschedule(&StartScene::loadingCount_Tick);
    schedule(&StartScene::loadingCount_Tick, interval);
}

void StartScene::loadingCount_Tick() {
    // The requests may take any length of time, so the count waits at 100 instead of running past
    // it.
    loadingPercent = std::min(loadingPercent + 1, 100);
    // Pads to two digits: 7 shows as 07, and 100 keeps its three.
    loadingLabel->setText(fmt::format("Loading.. {:02}％", loadingPercent));
}

void StartScene::gotoWorldMap() {
    const auto step = [this](float wait, std::function<void()> work, float countInterval) {
        return sequence(after(wait, std::move(work)), call([=, this] { paceLoadingCount(countInterval); }));
    };
    // The count rests until the first sheet is loaded; the end of that step starts it again.
    unschedule(&StartScene::loadingCount_Tick);
    run(sequence(step(0.1, sheetLoader("block.plist"), 0.02),  //
                 step(0.5, loadInterfaceAndEffects, 0.05),     //
                 step(0.5, sheetLoader("sign1.plist"), 0.04),  //
                 step(0.5, sheetLoader("sign2.plist"), 0.03),  //
                 step(0.5, std::bind(&StartScene::lightMoon, this), 0.02),
                 after(0.2, [this] { paceLoadingCount(0.01); }),  //
                 after(0.2, [this] { finishLoadingCount(); }),    //
                 after(0.2, [this] { showLoadingDone(); })));
}

// Shows 100 whatever the count has reached. The tick has to stop first, or the next one would
// write its own, perhaps lower, number over the label.
void StartScene::finishLoadingCount() {
    unschedule(&StartScene::loadingCount_Tick);
    loadingLabel->setText("Loading.. 100％");
    loadingSpinner->setVisible(false);
}

// The start button is made only here, at the end of the chain, so the player cannot leave the
// title before the preload is through. The completion label was made both hidden and transparent,
// and so needs showing as well as fading in.
void StartScene::showLoadingDone() {
    loadingLabel->run(fadeOut(0.2));
    completionLabel->setVisible(true);
    completionLabel->run(fadeInAfter(0.5, 0.5));
    createStartBtn();
}

}  // namespace veloria
