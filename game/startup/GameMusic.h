#pragma once
// A two-track music fader: the normal or the game clip faded in, or the music faded out and muted, in steps of
// 0.1 every 0.1 s of game time. Nothing in the game plays through it; AudioManager is the sound gate.
//
//   music->PlayMusic(true);   // acGame, fading from the current volume up to 1
//   music->StopMusic();       // fades to 0, then mutes; a PlayMusic meanwhile cancels the fade-out
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/routines/Routine.h"

class GameMusic : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFadeTag = "gameMusic";
  static constexpr float kStep = 0.1f;

  // The card-game sound files of the fader's first use; nothing plays them.
#define GAME_MUSIC_SOUNDS(X)                                                                                     \
  X(BUTTON, "btn_normal.wav") X(DIALOG_SHOW, "dialog_show.mp3") X(DIALOG_CLOSE, "dialog_close.mp3")            \
  X(BOARD_CARD_ENTER, "board_card_enter.mp3") X(DECK_CARD_ENTER, "deck_card_enter.mp3") X(BOARD_CARD_FLIP, "") \
  X(DECK_CARD_FLIP, "deck_card_flip.mp3") X(BOARD_CARD_COLLECTED, "combo{0}.mp3") X(WRONG_CARD, "wrong_card.mp3") \
  X(MISS_CARD, "miss_card.mp3") X(REVERSE_CARD, "reverse_card.mp3") X(COMBO_BONUS_COIN, "combo_bonus_coin.mp3")  \
  X(COMBO_BONUS_CARD, "combo_bonus_card.mp3") X(COMBO_BONUS_WILD, "combo_bonus_wild.mp3")                        \
  X(EARN_COINS, "earn_coins.mp3") X(CALC_DECK_CARD, "calc_deck_card.mp3") X(CALC_COINS, "calc_coins.mp3")        \
  X(MORE_CARDS_ADD, "more_cards_add.mp3") X(MORE_CARDS_ENTER, "more_cards_enter.mp3")                            \
  X(LAST_CARD_COLLECTED, "last_card_collected.mp3") X(GAME_WIN, "game_win.mp3") X(FIREWORKS, "fireworks.mp3")    \
  X(GET_STAR, "get_star.mp3") X(LEVEL_COMPLETE, "level_complete.mp3") X(SHOW_STAR_1, "show_star_1.mp3")          \
  X(SHOW_STAR_2, "show_star_2.mp3") X(SHOW_STAR_3, "show_star_3.mp3") X(SCORE_INCREASE, "score_increase.mp3")    \
  X(CARD_JUMP, "card_jump.mp3") X(WILD_CARD_USED, "wild_card_used.mp3") X(GET_CARD, "get_card.mp3")              \
  X(ALL_STAR_COLLECTED, "all_star_collected.mp3") X(GIFT_BOX_CLICK, "gift_box_click.mp3")                        \
  X(GIFT_BOX_OPEN, "gift_box_open.mp3") X(GIFT_SHOW, "gift_show.mp3") X(GUIDE_HIDE, "guide_hide.mp3")            \
  X(GUIDE_OPEN, "guide_open.mp3") X(CARDS_EXIT, "cards_exit.mp3") X(LEVEL_UP, "level_up.mp3")                    \
  X(CHEERING, "cheering.mp3") X(APPLAUD, "applaud.mp3") X(EXPLOSION, "explosion.mp3") X(CALC_CARDS, "calc_cards.mp3") \
  X(EXTRA_CARD_1, "extra_card_1.mp3") X(EXTRA_CARD_2, "extra_card_2.mp3") X(EXTRA_CARD_3, "extra_card_3.mp3")    \
  X(EXTRA_CARD_4, "extra_card_4.mp3") X(EXTRA_CARD_5, "extra_card_5.mp3") X(WHEEL_WIN, "wheel_win.mp3")          \
  X(WHEEL_POINTER, "wheel_pointer.mp3") X(WHEEL_FLASHING, "wheel_flashing.mp3") X(SYMBOL_MOVE, "symbol_move.mp3") \
  X(SYMBOL_FALL, "symbol_fall.mp3") X(CROP_UNLOCK, "crop_unlock.mp3") X(CROP_HARVEST, "crop_harvest.mp3")        \
  X(BOOSTER_RANDOM, "booster_random.mp3") X(DICE_CARD_IN, "addcard_deal_0{0}.mp3")                               \
  X(SINGLE_SUIT_GET, "single_suit_get.mp3") X(MAGIC_TAIL_EFFECT, "magic_tail_effect.mp3")
#define GAME_MUSIC_SOUND_CONSTANT(name, file) static constexpr const char* name = file;
  GAME_MUSIC_SOUNDS(GAME_MUSIC_SOUND_CONSTANT)
#undef GAME_MUSIC_SOUND_CONSTANT

  // Music item names of the two clips, set with the scene.
  std::string acNormal;
  std::string acGame;

  // The last fader made in this run, or null.
  static GameMusic* instance();

  void PlayMusic(bool isGame);
  void StopMusic();
  // Moves the music volume toward `target` (kept within 0 and 1) and, once there, a frame later sets the mute.
  engine::RoutineHandle ChangeVolume(float target, bool mute, std::string tag = {});

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
