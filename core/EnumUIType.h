#pragma once
// The kinds of the older windows, by the numbers their stored and handed-over
// values use. None is -1; the others count up from 0. The list below is the one
// place the kinds are written: the enum and the kinds' names
// (`UIPathDefines::Name`) are both made from it.
#define BUBBLE_ENUM_UI_TYPES(X) \
    X(TestOne, 0) \
    X(TestTwo, 1) \
    X(MainSceneUI, 2) \
    X(MapSceneUI, 3) \
    X(GameSceneUI, 4) \
    X(LoadingbyIn, 5) \
    X(LoadingbyOut, 6) \
    X(PlayUI, 7) \
    X(SettingUI, 8) \
    X(PauseUI, 9) \
    X(BuyBubbleUI, 10) \
    X(BuyDaojuUI, 11) \
    X(cdkeyUI, 12) \
    X(Reward24UI, 13) \
    X(Vip7UI, 14) \
    X(PackSkillIconUI, 15) \
    X(NewTaskUI, 16) \
    X(NewTask1UI, 17) \
    X(BuySkillUIChina, 18) \
    X(LevelRewardUI, 19) \
    X(LotteryUI, 20) \
    X(BuyLivesChinaUI, 21) \
    X(DayTaskUI, 22) \
    X(MapRewardUI, 23) \
    X(MapRewardChinaUI, 24) \
    X(RewardBtnUI, 25) \
    X(cdKeyRewardUI, 26) \
    X(NowBuyBubbleUI, 27) \
    X(InviteFriendsUI, 28) \
    X(SkillTipUI, 29) \
    X(RateUsUI, 30) \
    X(DareUI, 31) \
    X(HuaShopUI, 32) \
    X(HuaZhanbu, 33) \
    X(HuaHelpUI, 34) \
    X(HuaShowUI, 35) \
    X(DareLoseUI, 36) \
    X(DareWinUI, 37) \
    X(FaceBookRankOpenUI, 38) \
    X(AdAwardUI, 39) \
    X(QuitUI, 40) \
    X(LoseUI, 41) \
    X(GGqiandaoUI, 42) \
    X(BuyGoldUI, 43) \
    X(BuyGoldUIByDiamonds, 44) \
    X(BuyLivesUI, 45) \
    X(WinUI, 46) \
    X(GamePanelUI, 47) \
    X(ReadyGoUI, 48) \
    X(ReadyWinUI, 49) \
    X(TipWinUI, 50) \
    X(BuySkillUI, 51) \
    X(LanguageUI, 52) \
    X(LoadingSceneUI, 53) \
    X(LivesUI, 54) \
    X(AskLivesUI, 55) \
    X(SendLivesUI, 56) \
    X(MessageUI, 57) \
    X(BuySaleUI, 58) \
    X(TipFailUI, 59) \
    X(BuyGoldSaleUI, 60) \
    X(GoodRepuationUI, 61) \
    X(BuyGoldActivityUI, 62) \
    X(GuideMaxUI, 63) \
    X(SaleAdUI, 64) \
    X(aboutChinaUI, 65) \
    X(GuideMinUI, 66) \
    X(BuyGangUI, 67) \
    X(SigninUI, 68) \
    X(SignRewardUI, 69) \
    X(SignReward7UI, 70) \
    X(ShopUI, 71) \
    X(ChinaShopUI, 72) \
    X(NovicepacksUI, 73) \
    X(FirstPacksUI, 74) \
    X(BuyDiamondUI, 75) \
    X(EnSuperSale, 76) \
    X(EnBuyLives, 77) \
    X(EnConnectFacebook, 78) \
    X(EnFirstInvite, 79) \
    X(EnSendLives, 80)

enum class EnumUIType {
    None = -1,
#define BUBBLE_ENUM_UI_TYPE(name, value) name = value,
    BUBBLE_ENUM_UI_TYPES(BUBBLE_ENUM_UI_TYPE)
#undef BUBBLE_ENUM_UI_TYPE
};
