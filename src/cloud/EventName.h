/*
 * Keeps the event and parameter names as shared constants, so callers use one spelling of the text
 * that is sent.
 */
#pragma once

#include <string>

// The names of every analytics event the game posts.
struct EventName {
    inline static const std::string homeClickPlay = "home_click_play";
    inline static const std::string homeClickMusic = "home_click_music";
    inline static const std::string homeClickRate = "home_click_rate";
    // The longest name here, with 22 characters, well within the 32 units to which the general
    // LogEvent cuts a title, so none gets shortened.
    inline static const std::string homeClickLeaderboard = "home_click_leaderboard";
    inline static const std::string homeClickMoreGame = "home_click_more_game";
    inline static const std::string settingClickReset = "setting_click_reset";
    inline static const std::string settingClickHome = "setting_click_home";
    inline static const std::string settingClickMusic = "setting_click_music";
    inline static const std::string settingClickHelp = "setting_click_help";
    inline static const std::string settingClickShare = "setting_click_share";
    // The capital O is part of the text sent, unlike the lowercase prefixes above; names are
    // case-sensitive, so changing it would start a separate event.
    inline static const std::string gameOverClickHome = "gameOver_click_home";
    inline static const std::string gameOverClickReset = "gameOver_click_reset";
    inline static const std::string gameOverClickShare = "gameOver_click_share";
    inline static const std::string onApplicationPause = "on_application_pause";
    inline static const std::string show_ads_before_quit = "show_ads_before_quit";
    inline static const std::string show_ads_btn_play = "show_ads_btn_play";

    // The parameters some of them carry.
    inline static const std::string stepScore = "step_score";
    inline static const std::string highScore = "high_score";
};
