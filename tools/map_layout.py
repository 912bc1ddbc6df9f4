"""Where the map's fixed buttons stand, in the map canvas's pixels (1080 x 1920,
origin at the centre), shared by the generators that write the map's templates.

The level buttons of every chapter page stand within x = +-330 (page x +-220
at the page's scale of 1.5) and reach 60 px further, and the lowest of them
comes down to y = -810 when the page is scrolled to its foot. So the fixed
buttons keep to two side columns outside x = +-400 and to a bottom row below
y = -815, and never overlap one another: each column is one stack of slots,
the bottom row one line of buttons with a gap between each.
"""

# Centre of the left (-) and right (+) columns: clear of the level buttons and,
# on the right, of the settings drawer's folded strip (from x = 505).
COLUMN_X = 455
SLOT = 96               # a column button's side
STEP = 97               # slot pitch: a one-pixel-plus gap between neighbours
COLUMN_TOP = 595        # centre of the first slot, under the corner icons


def slot_y(index):
    """Centre of a column's `index`-th slot, from the top."""
    return COLUMN_TOP - STEP * index


# The first three slots of each column hold the map's own feature buttons
# (MapUIFeatures); the side buttons and the feature entries follow them.
FEATURE_SLOTS = 3

# Above the columns, beside the chapter name: the two corner icons.
CORNER_ICON = (COLUMN_X, 700, 100)

# The bottom row, left to right (centre x, width); all at ROW_Y, ROW_HEIGHT tall
# (the corners CORNER), low enough that level 1 at the page's foot (its centre
# at y = -807) shows whole above it. The two corner menus stand at the far ends, over the columns.
ROW_Y = -912
ROW_HEIGHT = 90
CORNER = 96
ROW = {
    "leftdown": (-COLUMN_X, 96),
    "DownLeftBtn": (-340, 90),
    "MapListBtn": (-230, 90),
    "GoogleBtn": (-130, 90),
    "MonthDingYueBtn": (-30, 90),
    "FastStartBtn": (100, 150),
    "BeibaoBtn": (230, 90),
    "DownRightBtn": (340, 90),
    "rightdown": (COLUMN_X, 96),
}

# Over the right column's foot: the chapter's star chest, its level range
# above it and its star count on it.
CHEST = (COLUMN_X, -630, 120)
CHEST_RANGE_Y = -548
CHEST_COUNT_Y = -672
# The left column's foot: where boosters fly to (a picture, no button).
BOOSTER_TARGET = (-COLUMN_X, -630, 120)

# The lower-left menu's entries open straight up from its corner, over the
# left column's foot (clear of the level buttons); the lower-right menu's one
# entry opens straight up, below the chest.
FAN_ENTRY = 90
FAN_OPEN = [(0, 110), (0, 210), (0, 305)]
RIGHT_FAN_OPEN = (0, 140)
