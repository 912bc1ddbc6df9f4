"""Dresses template trees in the art kit: every image that would show as a flat
block of colour (a panel body, its title band, a button, a close button, a
sunken well, a text plate, a bar, a badge, a feature's icon) takes the kit's
picture for that part. Only the looks change: sprites, image types, slice
margins and the colour that would tint the picture; never a position, a size
or a name, so the layout stays the template generator's.

    from skin import dress          # dress(tree) -> the same tree, dressed
"""
from pictures import SLICES

KIT = "Img/kit/"

# The flat colours the template generators use, by what they stand for.
PAPERS = {"FFF3D6", "F6E7C8", "F4E2B8"}                          # panel faces
WELLS = {"EBD3A5", "E3C48F", "F6DDB0", "E8D2A8", "FFFDF6"}       # sunken areas on a face
CLOSE_REDS = {"D9432F", "D9534F"}
TONES = {
    "green": {"3FA34D", "5CB85C", "3CB878", "4CAF50", "3CB44B", "3BA55C"},
    "red": {"C8453A", "E8453C", "D9482B", "E0304A"},
    "blue": {"2F7FD8", "2F6FB5", "3B5998", "4C6FB8", "3C9BE8"},
    "orange": {"F29A38", "E86A3C", "D98C3A", "E9A23B", "F5A623"},
    "brown": {"8A6D4A"},
    "purple": {"6A4CD8"},
    "gold": {"F5C542", "E8C23C", "F2B134", "FFC83C"},
    "grey": {"8A8A8A", "555555"},
}
TONE_OF = {c: tone for tone, colours in TONES.items() for c in colours}

# A side button or entry: the face and icon it shows (the kit draws one a feature).
FEATURE_BUTTONS = {
    "ShopBtn": "Img/mapside/feature_shop", "GoogleSigninBtn": "Img/mapside/feature_google",
    "SigninBtn": "Img/mapside/feature_signin", "FirstPacksBtn": "Img/mapside/feature_firstpacks",
    "InvitationBtn": "Img/mapside/feature_invite", "MapRewardBtn": "Img/mapside/feature_reward",
    "BeibaoBtn": "Img/mapside/side_btn",
}
# The icon in an entry's "Image" (or the bag's "ImgDown"), by the entry's name.
FEATURE_ICONS = {
    "EntryHaohua": "diamond", "EntrySign7": "calendar", "EntrySign31": "tick", "EntryBeibao": "fertiliser",
    "EntryShouchong": "coin", "EntryZhuanpan": "wheel", "EntryCdkey": "cdkey", "EntryShop": "shop",
    "EntryRenwu": "book", "BeibaoBtn": "fertiliser", "MapBtn": "star", "MailBtn": "mail",
    "SettingBtn": "settings",
}
WHITE = "#FFFFFFFF"

# The plain round faces that every side button and menu entry shared, and the
# face with its own icon each takes in their place: by the button's name, or
# by its slot's for the side column's "Btn" buttons.
PLAIN_FACES = {"Img/mapside/side_btn", "Img/mapside/entry_btn", "Img/mapside/menu_entry"}
FACES = {
    "Slot_haohualibao": "gift_pink", "Slot_Time24libao": "clock", "Slot_qiandao": "calendar",
    "Slot_zhuanpan": "wheel", "Slot_paihangbang": "rank", "Slot_shipingjiangli": "video", "Slot_cdkey": "cdkey",
    "Slot_beibao": "bag", "Slot_shangdian": "shop_blue",
}
# The bottom row's and corner menus' entries keep the plain face: their label
# runs across the middle, where an icon would sit under it.
# A glyph that stood in for the arrow a kit picture now draws. (The close
# button keeps its "X": it lies on the picture's own cross.)
GLYPHS = {"Img/kit/btn_arrow_left": "<", "Img/kit/btn_arrow_right": ">"}


def _colour(component):
    """(RRGGBB, alpha) of the image's colour; alpha 0 for one that does not read."""
    c = str(component.get("color", WHITE)).lstrip("#").upper()
    try:
        int(c, 16)
    except ValueError:
        return c, 0
    return c[:6], int(c[6:8], 16) if len(c) == 8 else 255


def _dark(rgb):
    r, g, b = (int(rgb[i:i + 2], 16) for i in (0, 2, 4))
    return max(r, g, b) < 0x70


def _slice(component, picture, keep_alpha=False):
    component["sprite"] = picture
    component["imageType"] = "Sliced"
    component["border"] = SLICES[picture]
    _, alpha = _colour(component)
    component["color"] = f"#FFFFFF{alpha:02X}" if keep_alpha and alpha < 255 else WHITE


def _simple(component, picture):
    component["sprite"] = picture
    component["color"] = WHITE
    component["preserveAspect"] = True


def _look_for(node, component, parent):
    """The kit's part for a flat image, or None when it stays as it is (a
    screen-wide dimming mask, a see-through touch area, an effect's glow, or a
    picture the game's code sets)."""
    name = node.get("name", "")
    size = node.get("size") or [0, 0]
    # No size of its own: a layout group sizes it, as a row's button.
    w, h = (abs(float(v)) for v in size) if len(size) == 2 else (200, 100)
    rgb, alpha = _colour(component)
    button = "Button" in [c if isinstance(c, str) else c.get("type") for c in node.get("components", [])]
    filled = component.get("imageType") == "Filled"

    if parent in FEATURE_ICONS and name in ("Image", "ImgDown", "Icon") and rgb == "FFFFFF":
        return lambda c: _simple(c, f"{KIT}icon_{FEATURE_ICONS[parent]}")
    if name in ("PushBtn", "S_PushBtn") and rgb == "FFFFFF":
        return lambda c: _slice(c, f"{KIT}frame_tickbox")
    if name in ("PushImg", "PushImage"):
        return lambda c: _simple(c, f"{KIT}icon_tick")
    if name in FEATURE_BUTTONS:
        return lambda c: _simple(c, FEATURE_BUTTONS[name])
    if alpha == 0 or rgb == "FFFFFF":
        return None
    if w <= 12 or h <= 12:                       # a rule between parts, not a block
        return None
    if w >= 1000 and h >= 1000:                  # a mask or a backdrop over the whole screen
        return None
    if filled:
        return lambda c: (c.update(sprite=f"{KIT}fill_gold", color=WHITE))
    if rgb in CLOSE_REDS and w <= 130:
        return lambda c: _simple(c, f"{KIT}btn_close")
    if rgb in PAPERS:
        return lambda c: _slice(c, f"{KIT}frame_panel", keep_alpha=True)
    if rgb in WELLS:
        return lambda c: _slice(c, f"{KIT}frame_well")
    tone = TONE_OF.get(rgb)
    if not button and tone in ("orange", "red") and w >= 500 and 100 <= h <= 200:
        return lambda c: _slice(c, f"{KIT}frame_title_{tone}")
    if tone == "gold" and h <= 50 and w >= 100:   # a bar's filled part
        return lambda c: _slice(c, f"{KIT}frame_bar_fill")
    if tone == "red" and w <= 100 and h <= 100:   # a count or a "new" mark
        return lambda c: _slice(c, f"{KIT}frame_badge")
    if tone:
        return lambda c: _slice(c, f"{KIT}frame_btn_{tone}")
    if _dark(rgb) and h <= 50 and w >= 100:       # a bar's trough
        return lambda c: _slice(c, f"{KIT}frame_bar")
    if _dark(rgb) or alpha < 255:                # a plate that lifts a text off a picture
        return lambda c: _slice(c, f"{KIT}frame_label", keep_alpha=False)
    return None


# A title lettered for a band (white, brown rim) that sits on a panel's pale
# face instead reads in the kit's dark wood with a cream rim.
BAND_LETTERING = ("#FFFFFFFF", "#7A3B00FF")
FACE_LETTERING = {"color": "#7E3F14FF", "outlineColor": "#FFF6E2FF"}


def _letter_on_face(node):
    for c in node.get("components", []) or []:
        if isinstance(c, dict) and c.get("type") == "Text" and (c.get("color"), c.get("outlineColor")) == BAND_LETTERING:
            c.update(FACE_LETTERING)


def _dress(node, parent=None, parent_face=None):
    if parent_face == f"{KIT}frame_panel":
        _letter_on_face(node)
    face = None
    for component in node.get("components", []) or []:
        if not isinstance(component, dict) or component.get("type") != "Image":
            continue
        if not component.get("sprite"):
            look = _look_for(node, component, parent)
            if look:
                look(component)
        elif component["sprite"] in PLAIN_FACES:
            own = FACES.get(node.get("name")) or (FACES.get(parent) if node.get("name") == "Btn" else None)
            if own:
                component["sprite"] = f"Img/mapside/face_{own}"
        face = component.get("sprite")
    if face in GLYPHS:
        for child in node.get("children", []) or []:
            for c in child.get("components", []) if isinstance(child, dict) else []:
                if isinstance(c, dict) and c.get("type") == "Text" and c.get("text") == GLYPHS[face]:
                    c["text"] = ""
    for child in node.get("children", []) or []:
        if isinstance(child, dict):
            _dress(child, node.get("name"), face)
    return node


def dress(tree):
    """Dresses a template tree (a dict, or a list of them) in place and returns it."""
    if isinstance(tree, list):
        for t in tree:
            if isinstance(t, dict):
                _dress(t)
    elif isinstance(tree, dict):
        _dress(tree)
    return tree
