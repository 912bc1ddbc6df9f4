#!/usr/bin/env python3
"""Writes the large, regular configuration tables under resources/Data/.

Run from anywhere:  python3 tools/generate_tables.py
The small tables are written by hand; these ones follow a rule (one row per
level, per day, per item), so a rule is what we keep. Re-running rewrites them
exactly. The map tables that follow the levels (button positions, path dots,
chests, chapter rewards, remarks) are written by tools/generate_levels.py.

Table format (the loader's): line 1 a description, line 2 the column names,
then one row per line; every line ends with the separator ("," here), and the
file has no line feed after its last line (that would add an empty-keyed row).
"""

from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "resources" / "Data"

# Chapter geometry of the world map: 10, 10, 15, 15, then 25 levels (600 in all).
CHAPTER_SIZES = [10, 10, 15, 15] + [25] * 22
assert sum(CHAPTER_SIZES) == 600 and len(CHAPTER_SIZES) == 26

# Reward types of the reward granter.
LIVES, COINS, DIAMONDS = 1, 2, 3
BOOSTERS = [4, 5, 6, 7, 8, 9]  # boosters 1 to 6
UNLIMITED_HOURS, UNLIMITED_HALF_HOURS, BOOSTER0 = 10, 11, 17


def write(name, description, columns, rows):
    """rows: list of lists, the first item the row key."""
    lines = [description + ",", ",".join(columns) + ","]
    for row in rows:
        cells = [str(c) for c in row]
        assert len(cells) == len(columns), (name, row)
        assert all("," not in c and "\n" not in c for c in cells), (name, row)
        lines.append(",".join(cells) + ",")
    (DATA / (name + ".txt")).write_text("\n".join(lines), encoding="utf-8", newline="")


def chapter_ranges():
    first = 1
    for size in CHAPTER_SIZES:
        yield first, first + size - 1
        first += size


def monthly_signin():
    # One table per month, one row per day of the longest such month.
    days_in = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    cycle = [(COINS, 100), (LIVES, 1), (BOOSTERS[0], 1), (COINS, 200), (BOOSTERS[1], 1), (DIAMONDS, 5),
             (BOOSTER0, 1)]
    for month in range(1, 13):
        rows = []
        for day in range(1, days_in[month - 1] + 1):
            kind, count = cycle[(day - 1) % len(cycle)]
            if day % 7 == 0:
                count *= 2
            rows.append([day, kind, count])
        write(f"Signin_{month}", f"Monthly sign-in calendar of month {month}: reward type and count per day",
              ["id", "Type", "Num"], rows)


def signmap31():
    # Nodes wind up a map picture 1,024 units high (y counted from the top).
    xs = [120, 240, 360, 480, 600, 480, 360, 240]
    rows = []
    for n in range(1, 32):
        rows.append([n, xs[(n - 1) % len(xs)], 990 - (n - 1) * 31])
    write("Signmap31", "Node positions of the 31-day sign-in map (y counted downward from the top)",
          ["id", "x", "y"], rows)

    four = {6, 14, 27}
    singles = [(COINS, 100), (LIVES, 1), (BOOSTERS[0], 1), (COINS, 150), (BOOSTERS[1], 1), (DIAMONDS, 5)]
    rows = []
    for day in range(1, 94):
        node = (day - 1) % 31 + 1
        block = (day - 1) // 31
        if node in four:
            rows.append([day, COINS, 300 + 100 * block, DIAMONDS, 10 + 5 * block, BOOSTERS[2], 1, LIVES, 3])
        else:
            kind, count = singles[(day - 1) % len(singles)]
            rows.append([day, kind, count, 0, 0, 0, 0, 0, 0])
    write("Signmap31Reward", "Rewards of the 93-day sign-in cycle; nodes 6, 14 and 27 of each block give four",
          ["id", "reward1", "count1", "reward2", "count2", "reward3", "count3", "reward4", "count4"], rows)


# Names and remarks of the item shop's offers for the older confirmation window
# (Chinese, then English); the newer panel takes them from the language table.
ITEM_TEXTS = {
    COINS: ("金币", "获得金币。", "Coins", "A purse of coins."),
    LIVES: ("体力", "获得体力。", "Lives", "Lives to play more levels."),
    BOOSTER0: ("万能桶", "装满一个木桶。", "Bucket tool", "Fills a bucket at once."),
    4: ("长瞄准线", "看清泡泡的飞行路线。", "Long aim line", "See further where your shot goes."),
    5: ("第三颗泡泡", "多一颗待发射的泡泡。", "Third bubble", "One more bubble waits to be shot."),
    6: ("额外泡泡", "本关多10颗泡泡。", "Extra bubbles", "Ten more bubbles for the level."),
    7: ("炸弹", "炸掉周围的泡泡。", "Bomb", "Blows up the bubbles around it."),
    8: ("魔法剑", "消除一整行泡泡。", "Magic sword", "Clears a whole row of bubbles."),
    9: ("魔法精灵", "变成任意颜色的泡泡。", "Magic elf", "Becomes a bubble of any colour."),
    UNLIMITED_HOURS: ("无限体力", "数小时内体力不减。", "Unlimited lives", "Play for hours without losing lives."),
    UNLIMITED_HALF_HOURS: ("无限体力", "半小时内体力不减。", "Unlimited lives", "Half hours without losing lives."),
}


def buy_daoju_list():
    # Ids 1 to 33: three price tiers for each of eleven shop positions; 34 to 39:
    # the special offers of boosters 1 to 6. Prices in diamonds ("money") and coins ("gold").
    # The third tier of boosters 1 to 3 is the booster for 24 hours (count 100),
    # which always sells for coins.
    position_items = [COINS, LIVES, BOOSTER0] + BOOSTERS + [UNLIMITED_HOURS, UNLIMITED_HALF_HOURS]
    rows = []
    for position, kind in enumerate(position_items, start=1):
        for tier in range(3):
            item = 3 * position - 2 + tier
            number = [1, 3, 5][tier] if kind not in (COINS,) else [500, 1500, 3000][tier]
            money = [10, 27, 40][tier]
            if tier == 2 and kind in BOOSTERS[:3]:
                number = 100
            rows.append([item, kind, [0, 10, 20][tier], money + 5, money, money * 120, money * 100, number, kind,
                         *ITEM_TEXTS[kind]])
    for booster, kind in enumerate(BOOSTERS, start=1):
        rows.append([33 + booster, kind, 50, 40, 20, 4000, 2000, 2, kind, *ITEM_TEXTS[kind]])
    write("BuyDaojuList", "Item shop: reward type, sale percent, prices in diamonds and coins, count, text suffix, "
          "names and remarks (Chinese, English)",
          ["id", "iconID", "sale", "oldmoney", "money", "oldgold", "gold", "number", "itype", "title", "remark",
           "titleen", "remarken"], rows)


def china_pay():
    columns = ["id", "desc", "inumber", "iMoney", "iMoneyios", "iMoneyiosen", "payid", "googlekey", "ioskey",
               "ioskeyus", "iType", "igold", "ilove", "skill1", "skill2", "skill3", "skill4", "skill5", "skill6",
               "skill7", "iLoveInfinite", "igb", "iLoveInfinite05", "zhuanshi1", "zhuanshi2"]
    rows = []

    def add(key, desc, payid, kind, yuan, usd, gold=0, love=0, skills=(0,) * 7, hours=0, coins=0, half=0,
            base=0, bonus=0, number=1):
        lower = key.lower()
        rows.append([key, desc, number, yuan, yuan, usd, payid, lower, "ios." + lower, "iosus." + lower, kind,
                     gold, love, *skills, hours, coins, half, base, bonus])

    for i, (yuan, usd, base, bonus) in enumerate([(6, 0.99, 60, 0), (30, 4.99, 300, 10), (68, 9.99, 680, 15),
                                                 (128, 19.99, 1280, 20), (328, 49.99, 3280, 30)], start=1):
        add(f"Bubble_GOLD{i}", f"Diamond pack {i}", i, 1, yuan, usd, gold=base + base * bonus // 100,
            base=base, bonus=bonus, number=base + base * bonus // 100)
    # The largest diamond pack; its pay id follows the older products'.
    add("Bubble_GOLD6", "Diamond pack 6", 23, 1, 648, 99.99, gold=6480 + 6480 * 35 // 100, base=6480, bonus=35,
        number=6480 + 6480 * 35 // 100)
    add("BuyBubble1", "Five extra bubbles", 6, 4, 1, 0.99)
    add("BuyBubble2", "Five extra bubbles", 7, 4, 2, 1.99)
    for b in range(1, 7):
        skills = [0] * 7
        skills[b - 1] = 5
        add(f"GameSkill{b}", f"Five of booster {b}", 7 + b, 3, 6, 0.99, skills=tuple(skills), number=5)
    for g in range(1, 5):
        add(f"BuyGang{g}", f"Bucket booster {g}", 13 + g, 4, 1, 0.99)
    add("Fivelives", "Five lives", 18, 2, 6, 0.99, love=5, number=5)
    add("TwoHourUnlimitedLives", "Two hours of unlimited lives", 19, 2, 12, 1.99, hours=2, half=4)
    add("VipPlayer", "Seven-day VIP pass", 20, 2, 30, 4.99)
    add("Adsfree", "No more adverts", 21, 2, 18, 2.99)
    add("yiyuantehuilibao", "Novice pack", 22, 2, 1, 0.99, gold=60, love=3, skills=(1, 1, 1, 0, 0, 0, 0))
    for i, (yuan, usd) in enumerate([(12, 1.99), (30, 4.99), (68, 9.99), (128, 19.99)], start=1):
        add(f"Bubble_LB{i}", f"Gift pack {i}", 32 + i, 2, yuan, usd, gold=yuan * 12, love=i * 2,
            skills=(i, i, i, i, 0, 0, 0), coins=yuan * 100)
    add("First_Pay", "First purchase pack", 37, 2, 6, 0.99, gold=120, love=5, skills=(2, 2, 2, 0, 0, 0, 0))
    for i, yuan in enumerate([12, 30, 68, 128, 328]):
        add(f"Pack_Pass_{yuan}", f"Daily pass {yuan}", 38 + i, 1, yuan, round(yuan / 6.5 - 0.01, 2),
            gold=yuan * 10)
    for i, yuan in enumerate([6, 12, 30, 68, 128, 328]):
        add(f"Pack_Pass_Double_{yuan}", f"Daily pass {yuan} first purchase", 43 + i, 1, yuan,
            round(max(yuan / 6.5, 1) - 0.01, 2), gold=yuan * 20)
    add("Live_Pack", "Lives pack", 50, 2, 6, 0.99, love=10, hours=1, half=2)
    for i, yuan in enumerate([6, 30, 68], start=1):
        add(f"Any_Way_Pack_{i}", f"Any-way pack {i}", 50 + i, 2, yuan, round(yuan / 6.5 - 0.01, 2),
            gold=yuan * 12, skills=(i, i, i, 0, 0, 0, 0))
    # The plain first tier of the daily pass, offered once its first-purchase variant was bought.
    add("Pack_Pass_6", "Daily pass 6", 49, 1, 6, 0.99, gold=60)
    # The later gift packs of the sale windows and the map's pack buttons.
    for i, (yuan, usd) in enumerate([(6, 0.99), (12, 1.99), (30, 4.99), (68, 9.99)], start=5):
        add(f"Bubble_LB{i}", f"Gift pack {i}", 49 + i, 2, yuan, usd, gold=yuan * 12, love=i - 3,
            skills=(i - 4, i - 4, i - 4, i - 4, 0, 0, 0), coins=yuan * 100)
    write("ChinaPay", "Real-money products and packs by pay key; prices in yuan (iMoney) and US dollars (iMoneyiosen)",
          columns, rows)


if __name__ == "__main__":
    DATA.mkdir(parents=True, exist_ok=True)
    monthly_signin()
    signmap31()
    buy_daoju_list()
    china_pay()
