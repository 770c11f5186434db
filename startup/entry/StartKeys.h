#pragma once

/// The stored preferences through which the game logic and the start-up steer each other.
namespace vokri::GameBase::StartKeys {

/// From 1, every start takes the mini-game path.
inline constexpr char kForceMiniGamePath[] = "kz_force_start_mini_game";
/// 1 once a mini game has had its turn, after which the app starts into the main game.
inline constexpr char kMiniGameStarted[] = "key_zel_has_start_up_mmmgame";

// The game that the mini-game path starts without asking the lobby, and who plays it.
inline constexpr char kForcedMiniGameId[] = "force_start_mini_game_id";
inline constexpr char kForcedUserId[] = "force_start_mini_game_user_id";
inline constexpr char kForcedUserToken[] = "force_start_mini_game_user_token";

// A game's id follows these two.
inline constexpr char kAwardText[] = "zel_key_min_game_award_";
inline constexpr char kAwardJson[] = "zel_key_min_game_award_json_";

}  // namespace vokri::GameBase::StartKeys
