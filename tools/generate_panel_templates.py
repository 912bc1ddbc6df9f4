#!/usr/bin/env python3
"""Writes the panel list resources/UIPanelType.json and the skeleton template
of every panel kind that has no template of its own yet.

Run from anywhere:  python3 tools/generate_panel_templates.py
A skeleton places the shared sketch "Prefabs/Panels/PanelSkeleton" (a body, a
title showing the panel's kind, a close button) under the panel's own name.
When a feature builds a panel, it writes that panel's template by hand and
adds the kind to OWN_TEMPLATES, so this script leaves the file alone.
Re-running rewrites the list and the skeletons exactly.
"""

from templatetree import RESOURCES, write_json

FOLDER = "Prefabs/Panels"

# Panel kinds in the order of UIPanelType (NONE, 0, takes no template), with
# the name of the panel's hand-written class, which names its template.
PANELS = [
    ("Play", "PlayPanel"), ("yuyanPanel", "yuyanPanel"), ("zhencePanel", "zhencePanel"),
    ("wanfaPanel", "wanfaPanel"), ("set1Panel", "set1Panel"), ("maplistPanel", "maplistPanel"),
    ("okbuyPanel", "okbuyPanel"), ("ChinaShop", "ChinaShopPanel"), ("BuyDaoju", "BuyDaojuPanel"),
    ("WinPanel", "WinPanel"), ("TipWin", "TipWinPanel"), ("Lose", "LosePanel"), ("TipFail", "TipFailPanel"),
    ("Play2", "Play2Panel"), ("Play3", "Play3Panel"), ("BuyLives", "BuyLivesPanel"),
    ("SaleAdUI", "SaleAdUIPanel"), ("SaleAd2UI", "SaleAd2UIPanel"), ("SaleAd3UI", "SaleAd3UIPanel"),
    ("SkillTip", "SkillTipPanel"), ("Reward24UI", "Reward24UIPanel"), ("SignReward7UI", "SignReward7UIPanel"),
    ("SignRewardUI", "SignRewardUIPanel"), ("LotteryUI", "LotteryUIPanel"),
    ("PackSkillIconUI", "PackSkillIconUIPanel"), ("cdkeyUI", "cdkeyUIPanel"),
    ("BuyLivesChinaUI", "BuyLivesChinaUIPanel"), ("MapRewardUI", "MapRewardUIPanel"),
    ("BuySkillUIChina", "BuySkillUIChinaPanel"), ("QuitUI", "QuitUIPanel"), ("BuySkillUI", "BuySkillUIPanel"),
    ("BuyGangUI", "BuyGangUIPanel"), ("NowBuyBubbleUI", "NowBuyBubbleUIPanel"), ("HuaHelp", "HuaHelpUIPanel"),
    ("ReadyGoUI", "ReadyGoUIPanel"), ("PayMaskPanel", "PayMaskPanel"), ("RateUsUI", "RateUsPanel"),
    ("OstrelAdShowPanel", "OstrelAdShowPanel"), ("NewTask1UI", "NewTask1UIPanel"),
    ("StartTipPanel", "StartTipPanel"), ("NoticePanel", "NoticePanel"), ("GooglePlay2Panel", "GooglePlay2Panel"),
    ("VideoRewardPanel", "VideoRewardPanel"), ("ExitUI", "ExitUIPanel"), ("GooglePlay3Panel", "GooglePlay3Panel"),
    ("Qiandao7Panel", "Qiandao7Panel"), ("GuideMinPanel", "GuideMinUIPanel"), ("GuideMaxPanel", "GuideMaxUIPanel"),
    ("FuBenStartPanel", "FuBenStartPanel"), ("FuBenPausePanel", "FuBenPausePanel"),
    ("FuBenExitShowRewardPanel", "FuBenExitShowRewardPanel"), ("FuBenSendRewardPanel", "FuBenSendRewardPanel"),
    ("FuBenJiFenJiangLiPanel", "FuBenJiFenJiangLiPanel"), ("FuBenJianJiePanel", "FuBenJianJiePanel"),
    ("RemoveAdsPanel", "RemoveAdsInfoPanel"), ("MonthDingYuePanel", "MonthDingYuePanel"),
    ("MonthDingYueSendRewardEveryDayPanel", "MonthDingYueSendRewardEveryDayPanel"),
    ("MonthDingYueTodaySendOverPanel", "MonthDingYueTodaySendOverPanel"),
]
assert len(PANELS) == 58

# Kinds whose template is written by hand.
OWN_TEMPLATES = {"yuyanPanel", "StartTipPanel", "BuyGangUI", "ReadyGoUI"}
# The level start and its booster tip (tools/make_level_start_templates.py).
OWN_TEMPLATES |= {"Play", "Play2", "Play3", "SkillTip"}
# The fail road and the out-of-shots offer (tools/make_fail_offer_templates.py).
OWN_TEMPLATES |= {"NowBuyBubbleUI", "TipFail", "Lose"}
# The chapter list and the chapter star rewards (tools/make_map_list_templates.py).
OWN_TEMPLATES |= {"maplistPanel", "MapRewardUI"}
# The guide panels (tools/make_guide_content.py).
OWN_TEMPLATES |= {"GuideMinPanel", "GuideMaxPanel"}
# Pause and quit, the level-won panel and the win banner (tools/make_pause_win_templates.py).
OWN_TEMPLATES |= {"QuitUI", "WinPanel", "TipWin"}
# The map's settings, help, policy, rating, notice and exit panels (tools/make_settings_templates.py).
OWN_TEMPLATES |= {"set1Panel", "wanfaPanel", "zhencePanel", "RateUsUI", "NoticePanel", "ExitUI"}
# The video reward ladder and the partner video offer (tools/make_advert_templates.py).
OWN_TEMPLATES |= {"VideoRewardPanel", "OstrelAdShowPanel"}
# The purchase waiting overlay (written by hand).
OWN_TEMPLATES |= {"PayMaskPanel"}
# The subscriber's daily gift and its already-taken notice (written by hand).
OWN_TEMPLATES |= {"MonthDingYueSendRewardEveryDayPanel", "MonthDingYueTodaySendOverPanel"}
# The shop, its item confirmation and its paid refresh (tools/make_shop_templates.py).
OWN_TEMPLATES |= {"ChinaShop", "BuyDaoju", "okbuyPanel"}
# The subscription, advert-free and daily pass offers (tools/make_offer_templates.py).
OWN_TEMPLATES |= {"MonthDingYuePanel", "RemoveAdsPanel", "SaleAd3UI"}

# Skeletons whose binding class exists already: it replaces the sketch's own.
BINDINGS = {
    "FuBenStartPanel": "FuBenStartPanelBase",
    "FuBenPausePanel": "FuBenPausePanelBase",
    "FuBenExitShowRewardPanel": "FuBenExitShowRewardPanelBase",
    "FuBenSendRewardPanel": "FuBenSendRewardPanelBase",
    "FuBenJiFenJiangLiPanel": "FuBenJiFenJiangLiPanelBase",
    "FuBenJianJiePanel": "FuBenJianJiePanelBase",
    "RemoveAdsPanel": "RemoveAdsInfoPanelBase",
    "MonthDingYuePanel": "MonthDingYuePanelBase",
}


def main():
    info = [{"panelTypeString": kind, "path": f"{FOLDER}/{name}"} for kind, name in PANELS]
    write_json(RESOURCES / "UIPanelType.json", {"infoList": info})
    for kind, name in PANELS:
        if kind in OWN_TEMPLATES:
            continue
        skeleton = {"template": f"{FOLDER}/PanelSkeleton", "name": name}
        if kind in BINDINGS:
            skeleton["behaviour"] = BINDINGS[kind]
        write_json(RESOURCES / FOLDER / f"{name}.json", skeleton)


if __name__ == "__main__":
    main()
