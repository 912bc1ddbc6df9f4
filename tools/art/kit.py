"""The game's art kit: one palette and the shapes every picture is built from
(panel frame and title band, buttons in their three states, the close button,
icons, badges and red dots, progress bars, the map's path and level buttons).

A picture is an `Svg` the size of the PNG it becomes; the shapes below add
SVG markup to it. Icons are drawn in a 100 x 100 box and placed with
`icon(svg, name, x, y, size)`. Nothing here reads the clock or a random
source, so the same kit always gives the same pictures.
"""
import math

# ------------------------------------------------------------------ palette
INK = "#3A2346"          # outlines and dark text
CREAM = "#FFF6E2"
PAPER = "#FBE7BF"        # panel face
WOOD = "#C7772E"         # panel rim
WOOD_DARK = "#7E3F14"
GOLD = "#FFC93C"
GOLD_DARK = "#C9800F"
WHITE = "#FFFFFF"
SHADOW = "#00000055"

# Named button and badge colours: (light, face, dark).
TONES = {
    "green": ("#A6F06A", "#5BC23A", "#2D7A1D"),
    "blue": ("#8FD3FF", "#3A9BEA", "#1D5AA8"),
    "orange": ("#FFD27A", "#F59A2C", "#A8560E"),
    "red": ("#FF9A8C", "#EE4B45", "#9A1E22"),
    "purple": ("#D8A8FF", "#9C5BE0", "#5A2A9A"),
    "pink": ("#FFC0DE", "#F2679F", "#A12A62"),
    "teal": ("#9CF2E4", "#2FC1AE", "#137467"),
    "grey": ("#E2E2E8", "#A9A9B5", "#6A6A78"),
    "gold": ("#FFF0A0", "#FFC93C", "#C9800F"),
    "brown": ("#E8B27A", "#B9712F", "#6E3A12"),
    "night": ("#7C8CE0", "#3D4B9E", "#1E2560"),
}

# The five bubble colours, as the board paints them (red, yellow, blue, green, purple).
BUBBLE = {1: "#E6383D", 2: "#FACC29", 3: "#3380F2", 4: "#47C24D", 5: "#A352E0"}


def mix(a, b, t):
    """Blends two "#RRGGBB" colours; t = 0 gives a."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(pa, pb))


def lighter(c, t=0.45):
    return mix(c[:7], "#FFFFFF", t)


def darker(c, t=0.4):
    return mix(c[:7], "#000000", t)


def f(v):
    """A number as SVG wants it, with no float noise."""
    r = round(v, 2)
    return str(int(r)) if r == int(r) else f"{r:g}"


class Svg:
    """One picture: its size, its gradient definitions and its shapes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body, self._ids = [], [], 0

    def uid(self):
        self._ids += 1
        return f"k{self._ids}"

    def add(self, markup):
        self.body.append(markup)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid()
        st = "".join(f'<stop offset="{f(o)}" stop-color="{c[:7]}" stop-opacity="{op(c)}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid()
        st = "".join(f'<stop offset="{f(o)}" stop-color="{c[:7]}" stop-opacity="{op(c)}"/>' for o, c in stops)
        fxy = f' fx="{f(fx)}" fy="{f(fy)}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}>{st}</radialGradient>')
        return f"url(#{gid})"

    def text(self, x, y, value, size, fill=WHITE, stroke=INK, stroke_width=None, anchor="middle", weight="bold"):
        sw = stroke_width if stroke_width is not None else max(1.0, size * 0.14)
        esc = str(value).replace("&", "&amp;").replace("<", "&lt;")
        common = (f'x="{f(x)}" y="{f(y)}" font-family="DejaVu Sans" font-weight="{weight}" font-size="{f(size)}" '
                  f'text-anchor="{anchor}"')
        if stroke:
            self.add(f'<text {common} fill="none" stroke="{stroke[:7]}" stroke-width="{f(sw * 2)}" '
                     f'stroke-linejoin="round">{esc}</text>')
        self.add(f'<text {common} fill="{fill[:7]}">{esc}</text>')

    def markup(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}"><defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')


def op(c):
    return f(int(c[7:9], 16) / 255) if len(c) == 9 else "1"


def fill_attr(c):
    if c.startswith("url("):
        return f'fill="{c}"'
    return f'fill="{c[:7]}" fill-opacity="{op(c)}"' if len(c) == 9 else f'fill="{c}"'


def stroke_attr(c, w):
    if not c:
        return ""
    return f' stroke="{c[:7]}" stroke-opacity="{op(c)}" stroke-width="{f(w)}" stroke-linejoin="round" stroke-linecap="round"'


# ------------------------------------------------------------------ basic shapes
def rect(s, x, y, w, h, r, fill, stroke=None, sw=0):
    s.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" {fill_attr(fill)}{stroke_attr(stroke, sw)}/>')


def circle(s, cx, cy, r, fill, stroke=None, sw=0):
    s.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {fill_attr(fill)}{stroke_attr(stroke, sw)}/>')


def ellipse(s, cx, cy, rx, ry, fill, stroke=None, sw=0):
    s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {fill_attr(fill)}{stroke_attr(stroke, sw)}/>')


def path(s, d, fill="none", stroke=None, sw=0):
    fa = fill_attr(fill) if fill != "none" else 'fill="none"'
    s.add(f'<path d="{d}" {fa}{stroke_attr(stroke, sw)}/>')


def poly(points):
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points) + " Z"


def star_points(cx, cy, r, inner=0.48, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(turn + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def ball(s, cx, cy, r, colour, rim=None, rim_width=None):
    """A glossy sphere in a colour, the look of every round badge and bubble."""
    g = s.radial([(0, lighter(colour, 0.55)), (0.55, colour), (1, darker(colour, 0.3))], 0.38, 0.32, 0.75)
    circle(s, cx, cy, r, g, rim or darker(colour, 0.5), rim_width if rim_width is not None else max(1, r * 0.07))
    ellipse(s, cx - r * 0.3, cy - r * 0.42, r * 0.36, r * 0.2, "#FFFFFFAA")


def gloss(s, x, y, w, h, r):
    """The pale sheen over the top half of a button face."""
    g = s.linear([(0, "#FFFFFF99"), (1, "#FFFFFF00")])
    rect(s, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.42, max(0, r * 0.8), g)


# ------------------------------------------------------------------ panels
def panel(s, x, y, w, h, tone=None, r=None, rim=None):
    """The panel frame: a wooden rim around a cream face, with a soft drop shadow."""
    r = r if r is not None else min(w, h) * 0.08
    rim = rim if rim is not None else max(4, min(w, h) * 0.035)
    rect(s, x + rim * 0.4, y + rim * 0.9, w - rim * 0.8, h - rim * 0.8, r, SHADOW)
    light, face, dark = TONES[tone] if tone else (lighter(WOOD, 0.3), WOOD, WOOD_DARK)
    rect(s, x, y, w, h - rim * 0.5, r, s.linear([(0, light), (1, face)]), dark, rim * 0.35)
    inner = s.linear([(0, CREAM), (1, PAPER)])
    rect(s, x + rim, y + rim, w - 2 * rim, h - 2.5 * rim, max(2, r - rim), inner, darker(PAPER, 0.25), rim * 0.2)


def title_band(s, x, y, w, h, tone="orange"):
    """The ribbon across a panel's top that carries its title, ends folded back."""
    light, face, dark = TONES[tone]
    tail = h * 0.45
    path(s, poly([(x, y + h * 0.3), (x + tail * 1.6, y + h * 0.3), (x + tail * 1.6, y + h * 1.15), (x, y + h * 1.15),
                  (x + tail * 0.7, y + h * 0.72)]), dark)
    path(s, poly([(x + w, y + h * 0.3), (x + w - tail * 1.6, y + h * 0.3), (x + w - tail * 1.6, y + h * 1.15),
                  (x + w, y + h * 1.15), (x + w - tail * 0.7, y + h * 0.72)]), dark)
    rect(s, x + tail, y, w - 2 * tail, h, h * 0.22, s.linear([(0, light), (0.5, face), (1, darker(face, 0.15))]),
         dark, max(2, h * 0.06))
    gloss(s, x + tail, y, w - 2 * tail, h, h * 0.2)


# ------------------------------------------------------------------ buttons
def button(s, x, y, w, h, tone="green", state="normal", r=None):
    """A raised button face: normal, pressed (lower, darker, no lip) or disabled (grey)."""
    if state == "disabled":
        tone = "grey"
    light, face, dark = TONES[tone]
    r = r if r is not None else min(h * 0.38, w * 0.38)
    lip = h * 0.08
    if state == "pressed":
        face, light = darker(face, 0.12), face
        y, h = y + lip, h - lip
        rect(s, x, y, w, h, r, s.linear([(0, face), (1, light)]), dark, max(2, h * 0.04))
        return
    rect(s, x, y + lip, w, h - lip, r, dark)
    rect(s, x, y, w, h - lip, r, s.linear([(0, light), (0.55, face), (1, face)]), dark, max(2, h * 0.04))
    gloss(s, x, y, w, h - lip, r)


def round_button(s, cx, cy, r, tone="blue", state="normal"):
    if state == "disabled":
        tone = "grey"
    light, face, dark = TONES[tone]
    if state == "pressed":
        face = darker(face, 0.12)
    else:
        circle(s, cx, cy + r * 0.08, r, dark)
    circle(s, cx, cy, r * (0.97 if state != "pressed" else 0.93),
           s.radial([(0, light), (0.6, face), (1, darker(face, 0.1))], 0.45, 0.3, 0.8), dark, max(2, r * 0.07))
    ellipse(s, cx, cy - r * 0.45, r * 0.6, r * 0.3, "#FFFFFF66")


def close_button(s, size):
    c = size / 2
    round_button(s, c, c * 0.97, c * 0.9, "red")
    d = size * 0.17
    path(s, f"M{f(c - d)},{f(c - d)} L{f(c + d)},{f(c + d)} M{f(c + d)},{f(c - d)} L{f(c - d)},{f(c + d)}",
         stroke=INK, sw=size * 0.15)
    path(s, f"M{f(c - d)},{f(c - d)} L{f(c + d)},{f(c + d)} M{f(c + d)},{f(c - d)} L{f(c - d)},{f(c + d)}",
         stroke=WHITE, sw=size * 0.09)


def badge(s, cx, cy, r, value=None, tone="red"):
    """A round count badge; without a value it is the red dot that marks something new."""
    light, face, dark = TONES[tone]
    circle(s, cx, cy, r, WHITE)
    circle(s, cx, cy, r * 0.82, s.radial([(0, light), (0.7, face), (1, dark)], 0.4, 0.35, 0.7))
    if value is None:
        ellipse(s, cx - r * 0.22, cy - r * 0.3, r * 0.3, r * 0.18, "#FFFFFFAA")
    else:
        s.text(cx, cy + r * 0.38, value, r * 1.05, WHITE, darker(face, 0.3), r * 0.08)


def progress_bar(s, x, y, w, h, amount, tone="green"):
    """A rounded trough with its filled part: amount from 0 to 1."""
    rect(s, x, y, w, h, h / 2, "#3A234699", INK, max(1, h * 0.08))
    if amount > 0:
        light, face, dark = TONES[tone]
        fw = max(h, (w - h * 0.2) * amount)
        rect(s, x + h * 0.1, y + h * 0.1, fw, h * 0.8, h * 0.4, s.linear([(0, light), (0.5, face), (1, dark)]))
        rect(s, x + h * 0.25, y + h * 0.18, max(0, fw - h * 0.3), h * 0.18, h * 0.09, "#FFFFFF88")


# ------------------------------------------------------------------ icons (100 x 100 box)
def embed(s, width, height, draw, transform):
    """Draws another drawing (made for a width x height picture) into this one under an SVG transform."""
    inner = Svg(width, height)
    inner._ids = s._ids
    draw(inner)
    s._ids = inner._ids
    s.defs.extend(inner.defs)
    s.add(f'<g transform="{transform}">{"".join(inner.body)}</g>')


def icon(s, name, x, y, size, colour=None):
    """Draws a named icon with its top-left corner at (x, y), `size` pixels square."""
    draw = (lambda i: ICONS[name](i, colour)) if colour is not None else ICONS[name]
    embed(s, 100, 100, draw, f"translate({f(x)},{f(y)}) scale({f(size / 100)})")


def i_heart(s, colour="#F0405A"):
    d = "M50,88 C18,66 6,50 8,32 C10,16 26,8 38,12 C44,14 48,18 50,24 C52,18 56,14 62,12 C74,8 90,16 92,32 C94,50 82,66 50,88 Z"
    path(s, d, s.radial([(0, lighter(colour, 0.45)), (0.6, colour), (1, darker(colour, 0.25))], 0.4, 0.35, 0.7), INK, 5)
    ellipse(s, 30, 30, 10, 7, "#FFFFFFAA")


def i_heart_broken(s):
    d1 = "M48,86 C18,66 6,50 8,32 C10,16 26,8 38,12 C44,14 47,18 49,23 L42,40 L52,52 L44,68 Z"
    d2 = "M54,86 L50,68 L58,52 L48,40 L53,23 C55,18 58,14 64,12 C76,8 92,16 94,32 C96,50 84,66 54,86 Z"
    for d, dx in ((d1, -3), (d2, 3)):
        path(s, d, "#9A8A99", INK, 5)
    ellipse(s, 26, 30, 8, 6, "#FFFFFF66")


def i_coin(s):
    circle(s, 50, 53, 42, GOLD_DARK)
    circle(s, 50, 48, 42, s.radial([(0, "#FFF3A8"), (0.6, GOLD), (1, GOLD_DARK)], 0.4, 0.35, 0.7), INK, 5)
    circle(s, 50, 48, 30, "none", "#E29A17", 5)
    s.text(50, 64, "$", 46, "#FFF6C8", "#B06A08", 3)


def i_diamond(s):
    top, mid, bot = 18, 40, 90
    path(s, poly([(22, top), (78, top), (96, mid), (50, bot), (4, mid)]), "#47C8FF", INK, 5)
    path(s, poly([(22, top), (36, mid), (4, mid)]), "#9BE6FF")
    path(s, poly([(36, mid), (50, top), (64, mid)]), "#D8F6FF")
    path(s, poly([(78, top), (96, mid), (64, mid)]), "#7AD9FF")
    path(s, poly([(4, mid), (36, mid), (50, bot)]), "#2FA6E8")
    path(s, poly([(36, mid), (64, mid), (50, bot)]), "#5CCFFF")
    path(s, poly([(22, top), (78, top), (96, mid), (50, bot), (4, mid)]), "none", INK, 5)


def i_star(s, colour=GOLD):
    pts = star_points(50, 54, 46, 0.5)
    # Mostly the star's own gold, a small sheen towards the top left.
    path(s, poly(pts), s.radial([(0, lighter(colour, 0.45)), (0.3, colour), (1, darker(colour, 0.2))], 0.4, 0.35, 0.7),
         darker(colour, 0.55), 5)
    path(s, poly(star_points(50, 54, 30, 0.5)), "none", "#FFFFFF66", 3)
    ellipse(s, 40, 34, 8, 5, "#FFFFFFBB")


def i_star_empty(s, colour="#8E7A9E"):
    path(s, poly(star_points(50, 54, 46, 0.5)), darker(colour, 0.35), darker(colour, 0.6), 5)
    path(s, poly(star_points(50, 56, 34, 0.5)), darker(colour, 0.5))


def i_bomb(s):
    circle(s, 46, 58, 34, s.radial([(0, "#7A7A90"), (0.6, "#2E2E3E"), (1, "#15151E")], 0.35, 0.3, 0.7), INK, 4)
    rect(s, 56, 18, 18, 16, 3, "#5A5A6E", INK, 4)
    path(s, "M66,18 C70,8 80,8 84,12", "none", "#8A5A2A", 5)
    path(s, poly(star_points(86, 10, 10, 0.4, 8)), "#FFB52E", "#E8501E", 2)
    ellipse(s, 34, 44, 9, 6, "#FFFFFF88")


def i_sword(s):
    path(s, poly([(78, 8), (92, 8), (92, 22), (42, 72), (28, 58)]), s.linear([(0, "#FFFFFF"), (1, "#A8C4E0")], 0, 0, 1, 1),
         INK, 4)
    path(s, "M40,74 L26,60", "none", INK, 4)
    path(s, poly([(18, 52), (26, 44), (56, 74), (48, 82)]), GOLD, INK, 4)
    path(s, poly([(28, 66), (36, 74), (20, 90), (12, 82)]), "#9A4E1E", INK, 4)
    circle(s, 12, 90, 7, GOLD, INK, 3)


def i_elf(s, colour="#47C24D"):
    """A little winged elf: round face in the given colour, wings, antennae, smile."""
    for sx in (-1, 1):
        ellipse(s, 50 + sx * 30, 44, 20, 14, "#FFFFFFCC", INK, 3)
        path(s, f"M{50 + sx * 10},24 Q{50 + sx * 18},8 {50 + sx * 26},10", "none", INK, 4)
        circle(s, 50 + sx * 26, 10, 5, GOLD, INK, 2)
    circle(s, 50, 56, 32, s.radial([(0, lighter(colour, 0.5)), (0.65, colour), (1, darker(colour, 0.3))], 0.4, 0.35, 0.7),
           INK, 4)
    for sx in (-1, 1):
        ellipse(s, 50 + sx * 12, 52, 6, 8, INK)
        circle(s, 50 + sx * 12 - 2, 49, 2.5, WHITE)
        ellipse(s, 50 + sx * 21, 64, 6, 4, "#FF8FB066")
    path(s, "M40,68 Q50,78 60,68", "none", INK, 4)


def i_magic_elf(s):
    i_elf(s, "#A352E0")
    for cx, cy, r in ((14, 84, 8), (86, 82, 7), (84, 24, 6)):
        path(s, poly(star_points(cx, cy, r, 0.4)), "#FFF07A", GOLD_DARK, 1.5)


def i_lightning(s):
    path(s, poly([(58, 4), (20, 56), (46, 56), (36, 96), (80, 38), (54, 38), (66, 4)]),
         s.linear([(0, "#FFF7A0"), (1, "#FFC21E")]), "#B06A08", 5)


def i_fire(s):
    path(s, "M50,94 C22,94 12,72 18,52 C22,38 32,32 34,18 C44,26 46,36 44,46 C52,40 56,26 52,6 C72,18 90,40 86,64 "
            "C84,82 70,94 50,94 Z", s.linear([(0, "#FFD23A"), (0.6, "#FF7A1E"), (1, "#E03A1A")]), "#8A1E0A", 5)
    path(s, "M50,88 C38,88 32,78 36,68 C40,60 46,58 48,48 C58,56 66,66 64,76 C62,84 56,88 50,88 Z", "#FFF2A0")


def i_leaf(s):
    path(s, "M14,86 C10,44 40,12 90,10 C90,56 62,90 14,86 Z", s.linear([(0, "#9AF06A"), (1, "#2E9A2A")], 0, 0, 1, 1),
         "#1E5A14", 5)
    path(s, "M14,86 C36,62 58,40 80,20", "none", "#1E5A14", 4)
    for t in (0.35, 0.55, 0.75):
        x, y = 14 + 66 * t, 86 - 66 * t
        path(s, f"M{f(x)},{f(y)} L{f(x + 14)},{f(y + 12)} M{f(x)},{f(y)} L{f(x - 10)},{f(y - 14)}", "none", "#1E5A14", 3)


def i_snowflake(s):
    # Dark strokes first, the pale ones over them.
    for colour, arm, branch in (("#1E5AA8", 12, 9), ("#D8F4FF", 6, 4)):
        for k in range(3):
            a = math.radians(90 + k * 60)
            dx, dy = math.cos(a) * 42, math.sin(a) * 42
            path(s, f"M{f(50 - dx)},{f(50 - dy)} L{f(50 + dx)},{f(50 + dy)}", "none", colour, arm)
        for k in range(6):
            a = math.radians(90 + k * 60)
            x, y = 50 + math.cos(a) * 28, 50 + math.sin(a) * 28
            for side in (-1, 1):
                b = a + side * math.radians(40)
                path(s, f"M{f(x)},{f(y)} L{f(x + math.cos(b) * 14)},{f(y + math.sin(b) * 14)}", "none", colour,
                     branch)
    circle(s, 50, 50, 8, "#FFFFFF", "#1E5AA8", 3)


def i_lock(s, colour=GOLD):
    path(s, "M30,46 L30,32 C30,14 70,14 70,32 L70,46", "none", INK, 16)
    path(s, "M30,46 L30,32 C30,14 70,14 70,32 L70,46", "none", "#C8C8D4", 8)
    rect(s, 16, 42, 68, 50, 10, s.linear([(0, lighter(colour, 0.4)), (1, darker(colour, 0.15))]), INK, 5)
    circle(s, 50, 62, 8, INK)
    rect(s, 46, 64, 8, 16, 3, INK)


def i_chain(s):
    for i, (cx, cy) in enumerate(((26, 26), (50, 50), (74, 74))):
        rot = 45 if i % 2 == 0 else -45
        s.add(f'<g transform="rotate({rot} {cx} {cy})">')
        rect(s, cx - 20, cy - 11, 40, 22, 11, "none", INK, 12)
        rect(s, cx - 20, cy - 11, 40, 22, 11, "none", "#C9CED8", 7)
        rect(s, cx - 16, cy - 8, 22, 4, 2, "#FFFFFF99")
        s.add("</g>")


def i_door(s):
    path(s, "M18,94 L18,40 C18,10 82,10 82,40 L82,94 Z", "#7E3F14", INK, 5)
    path(s, "M26,94 L26,42 C26,20 74,20 74,42 L74,94 Z", s.linear([(0, "#D08A44"), (1, "#9A5420")], 0, 0, 1, 0))
    for x in (38, 50, 62):
        path(s, f"M{x},26 L{x},94", "none", "#7E3F1488", 3)
    rect(s, 22, 48, 56, 7, 2, "#5A5A6E")
    rect(s, 22, 74, 56, 7, 2, "#5A5A6E")
    circle(s, 66, 64, 5, GOLD, INK, 2)


def i_cloud(s):
    d = ("M22,78 C6,78 4,56 20,52 C16,34 38,26 48,38 C54,20 82,22 82,44 C98,46 98,78 80,78 Z")
    path(s, d, s.linear([(0, "#FFFFFF"), (1, "#C8D8EE")]), "#6A7FA8", 5)
    ellipse(s, 40, 50, 12, 6, "#FFFFFFCC")


def i_spider(s):
    for k in range(4):
        for sx in (-1, 1):
            y0 = 44 + k * 8
            path(s, f"M50,{y0} Q{50 + sx * 30},{y0 - 22 + k * 6} {50 + sx * 44},{y0 + 6 + k * 8}", "none", INK, 5)
    path(s, "M50,0 L50,22", "none", "#DADADA", 2)
    ellipse(s, 50, 62, 22, 24, s.radial([(0, "#6A4A80"), (1, "#24142E")], 0.4, 0.3, 0.7), INK, 3)
    circle(s, 50, 34, 15, "#3A2346", INK, 3)
    for sx in (-1, 1):
        circle(s, 50 + sx * 6, 32, 5, WHITE)
        circle(s, 50 + sx * 6, 33, 2.5, "#E6383D")
    path(s, poly([(44, 58), (56, 58), (50, 70)]), "#E6383D")


def i_mirror(s):
    rect(s, 40, 80, 20, 14, 4, "#9A5420", INK, 3)
    ellipse(s, 50, 44, 32, 40, GOLD, INK, 5)
    ellipse(s, 50, 44, 24, 32, s.linear([(0, "#F0FAFF"), (0.5, "#9FD8F5"), (1, "#5AA8D8")], 0, 0, 1, 1))
    path(s, "M36,30 L48,18 M38,46 L60,24", "none", "#FFFFFFCC", 5)


def i_dot(s, colour="#FFE04A"):
    circle(s, 50, 50, 40, "#FFF6B060")
    circle(s, 50, 50, 24, s.radial([(0, "#FFFFFF"), (0.5, colour), (1, darker(colour, 0.3))], 0.4, 0.35, 0.6), INK, 3)
    for a in range(0, 360, 60):
        x, y = 50 + 36 * math.cos(math.radians(a)), 50 + 36 * math.sin(math.radians(a))
        circle(s, x, y, 4, colour)


def i_clock(s):
    circle(s, 50, 52, 42, "#F4F4FA", INK, 6)
    circle(s, 50, 52, 34, "none", "#3A9BEA", 3)
    for k in range(12):
        a = math.radians(k * 30)
        circle(s, 50 + 28 * math.cos(a), 52 + 28 * math.sin(a), 2.5, INK)
    path(s, "M50,52 L50,28 M50,52 L68,60", "none", INK, 6)
    circle(s, 50, 52, 5, "#EE4B45")
    rect(s, 42, 2, 16, 8, 3, INK)


def i_gift(s):
    rect(s, 12, 44, 76, 48, 6, s.linear([(0, "#FF7AA8"), (1, "#D62E6A")]), INK, 5)
    rect(s, 6, 30, 88, 18, 5, s.linear([(0, "#FF9ABE"), (1, "#E8477E")]), INK, 5)
    rect(s, 42, 30, 16, 62, 2, GOLD, INK, 3)
    for sx in (-1, 1):
        path(s, f"M50,30 C{50 + sx * 10},8 {50 + sx * 34},10 {50 + sx * 26},30 Z", GOLD, INK, 4)


def i_gear(s):
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 44 if k % 2 == 0 else 34
        for da in (-6, 6):
            b = a + math.radians(da)
            teeth.append((50 + r * math.cos(b), 50 + r * math.sin(b)))
    path(s, poly(teeth), s.linear([(0, "#E8EEF6"), (1, "#8E9AB0")]), INK, 5)
    circle(s, 50, 50, 14, "#3A9BEA", INK, 5)


def i_shop(s):
    path(s, "M30,38 C30,12 70,12 70,38", "none", INK, 7)
    path(s, poly([(14, 34), (86, 34), (80, 92), (20, 92)]), s.linear([(0, "#FFB45A"), (1, "#E8761E")]), INK, 5)
    path(s, "M30,38 C30,12 70,12 70,38", "none", "#FFE2A8", 3)
    circle(s, 30, 44, 5, INK)
    circle(s, 70, 44, 5, INK)
    path(s, poly(star_points(50, 66, 16, 0.5)), GOLD, INK, 3)


def i_rank(s):
    path(s, "M28,10 L72,10 L70,40 C68,58 58,64 50,64 C42,64 32,58 30,40 Z", s.linear([(0, "#FFF0A0"), (1, GOLD)]), INK, 5)
    for sx in (-1, 1):
        path(s, f"M{50 + sx * 21},18 C{50 + sx * 40},18 {50 + sx * 40},40 {50 + sx * 19},44", "none", INK, 5)
    rect(s, 44, 62, 12, 14, 2, GOLD_DARK, INK, 3)
    rect(s, 28, 76, 44, 16, 4, "#9A5420", INK, 4)
    path(s, poly(star_points(50, 34, 11, 0.5)), WHITE)


def i_mail(s):
    rect(s, 8, 22, 84, 58, 8, "#F4F4FA", INK, 5)
    path(s, "M10,26 L50,56 L90,26", "none", INK, 5)
    path(s, "M10,78 L40,50 M90,78 L60,50", "none", "#9A9AB0", 3)


def i_video(s):
    rect(s, 6, 26, 62, 48, 10, s.linear([(0, "#8FD3FF"), (1, "#3A9BEA")]), INK, 5)
    path(s, poly([(68, 44), (94, 28), (94, 72), (68, 56)]), "#3A9BEA", INK, 5)
    path(s, poly([(28, 38), (50, 50), (28, 62)]), WHITE)


def i_pause(s):
    rect(s, 26, 20, 16, 60, 5, WHITE, INK, 4)
    rect(s, 58, 20, 16, 60, 5, WHITE, INK, 4)


def i_plus(s):
    path(s, "M50,18 L50,82 M18,50 L82,50", "none", INK, 22)
    path(s, "M50,18 L50,82 M18,50 L82,50", "none", WHITE, 12)


def i_tick(s):
    path(s, "M14,52 L40,78 L88,22", "none", "#1E5A14", 20)
    path(s, "M14,52 L40,78 L88,22", "none", "#6FE04A", 11)


def i_arrow_down(s):
    path(s, poly([(34, 6), (66, 6), (66, 52), (90, 52), (50, 94), (10, 52), (34, 52)]),
         s.linear([(0, "#FFD27A"), (1, "#F5762C")]), "#8A3A0A", 5)


def i_arrow_up(s):
    path(s, poly([(34, 94), (66, 94), (66, 48), (90, 48), (50, 6), (10, 48), (34, 48)]),
         s.linear([(0, "#FFFFFF"), (1, "#D8E4F4")]), INK, 5)


def i_finger(s):
    """A pointing hand, fingertip at the top left, the way the tutorial taps."""
    d = ("M24,10 C30,4 38,8 38,16 L40,44 C44,40 52,40 54,46 C58,42 66,42 68,50 C72,46 82,48 82,58 L82,74 "
         "C82,88 70,96 56,96 L46,96 C36,96 30,90 26,82 L14,58 C10,50 18,44 24,50 L28,56 L22,18 C22,14 22,12 24,10 Z")
    path(s, d, s.linear([(0, "#FFE8D2"), (1, "#F2BC94")]), INK, 5)
    path(s, "M54,46 L56,62 M68,50 L68,64", "none", "#C08060", 3)
    rect(s, 40, 82, 36, 14, 4, "#3A9BEA", INK, 4)


def i_music(s):
    path(s, "M38,74 L38,20 L82,10 L82,64", "none", INK, 8)
    path(s, "M38,20 L82,10", "none", INK, 14)
    ellipse(s, 28, 76, 14, 11, INK)
    ellipse(s, 72, 66, 14, 11, INK)


def i_speaker(s):
    path(s, poly([(10, 38), (30, 38), (54, 16), (54, 84), (30, 62), (10, 62)]), INK)
    path(s, "M66,34 C74,42 74,58 66,66 M76,24 C90,38 90,62 76,76", "none", INK, 7)


def i_book(s):
    path(s, "M50,22 C38,14 20,14 8,20 L8,84 C20,78 38,78 50,86 Z", "#FFF6E2", INK, 5)
    path(s, "M50,22 C62,14 80,14 92,20 L92,84 C80,78 62,78 50,86 Z", "#FFF6E2", INK, 5)
    for y in (36, 50, 64):
        path(s, f"M18,{y} C28,{y - 4} 36,{y - 4} 42,{y}  M58,{y} C64,{y - 4} 72,{y - 4} 82,{y}", "none", "#9A9AB0", 3)


def i_key(s):
    circle(s, 30, 36, 20, GOLD, INK, 5)
    circle(s, 30, 36, 7, INK)
    path(s, poly([(42, 48), (50, 40), (92, 82), (84, 90), (76, 82), (70, 88), (62, 80), (68, 74)]), GOLD, INK, 5)


def i_calendar(s):
    rect(s, 10, 18, 80, 74, 10, WHITE, INK, 5)
    rect(s, 10, 18, 80, 22, 10, "#EE4B45", INK, 5)
    for x in (30, 70):
        rect(s, x - 4, 8, 8, 18, 3, INK)
    s.text(50, 82, "7", 40, "#EE4B45", INK, 2)


def i_wheel(s):
    circle(s, 50, 50, 44, GOLD, INK, 5)
    for k in range(8):
        a0, a1 = math.radians(k * 45), math.radians(k * 45 + 45)
        col = ("#EE4B45", "#FFF6E2", "#3A9BEA", "#FFF6E2")[k % 4]
        path(s, f"M50,50 L{f(50 + 38 * math.cos(a0))},{f(50 + 38 * math.sin(a0))} A38,38 0 0 1 "
                f"{f(50 + 38 * math.cos(a1))},{f(50 + 38 * math.sin(a1))} Z", col)
    circle(s, 50, 50, 8, GOLD, INK, 3)


def i_infinite_heart(s):
    i_heart(s)
    s.text(50, 62, "∞", 40, WHITE, INK, 3)


def i_water(s):
    path(s, "M50,6 C62,30 82,48 82,66 C82,84 68,94 50,94 C32,94 18,84 18,66 C18,48 38,30 50,6 Z",
         s.linear([(0, "#8FD3FF"), (1, "#1D5AA8")]), INK, 5)
    ellipse(s, 38, 62, 7, 12, "#FFFFFFAA")


def i_sack(s):
    path(s, "M32,30 C10,50 10,92 50,92 C90,92 90,50 68,30 Z", s.linear([(0, "#E8B27A"), (1, "#9A5420")]), INK, 5)
    path(s, "M36,30 L30,12 L70,12 L64,30 Z", "#C8863E", INK, 4)
    rect(s, 32, 26, 36, 8, 4, "#6FE04A", INK, 3)


def i_flower(s):
    for k in range(6):
        a = math.radians(k * 60)
        circle(s, 50 + 22 * math.cos(a), 46 + 22 * math.sin(a), 16, "#FF8FC0", INK, 3)
    circle(s, 50, 46, 14, GOLD, INK, 3)
    path(s, "M50,62 L50,96", "none", "#2E9A2A", 6)


def i_trophy_points(s):
    i_star(s, "#D8A8FF")
    s.text(50, 66, "P", 30, WHITE, INK, 2)


def i_aim_line(s):
    for k in range(5):
        circle(s, 20 + k * 15, 82 - k * 16, 7 - k * 0.6, WHITE, INK, 3)
    path(s, poly([(72, 6), (94, 10), (84, 30)]), WHITE, INK, 4)


def i_three_balls(s):
    for cx, cy, c in ((32, 64, BUBBLE[1]), (68, 64, BUBBLE[3]), (50, 32, BUBBLE[2])):
        ball(s, cx, cy, 20, c, INK, 3)


def i_bucket_tool(s):
    path(s, poly([(16, 28), (84, 28), (74, 92), (26, 92)]), s.linear([(0, "#D08A44"), (1, "#8A4A1A")]), INK, 5)
    rect(s, 16, 44, 68, 10, 2, "#5A5A6E")
    ellipse(s, 50, 28, 34, 9, "#3A2346")
    for cx, c in ((38, BUBBLE[1]), (56, BUBBLE[3]), (48, BUBBLE[2])):
        ball(s, cx, 22 - (cx == 48) * 10, 10, c, INK, 2)


def i_cdkey(s):
    rect(s, 6, 26, 88, 50, 8, s.linear([(0, "#D8A8FF"), (1, "#9C5BE0")]), INK, 5)
    for x in (22, 42, 62):
        rect(s, x, 44, 14, 12, 3, WHITE)
    circle(s, 86, 50, 5, INK)


def i_boss(s):
    ellipse(s, 50, 58, 38, 34, s.radial([(0, "#FFE45A"), (1, "#C98A0F")], 0.4, 0.3, 0.7), INK, 5)
    for k in range(3):
        path(s, f"M{20 + k * 4},{48 + k * 14} L{80 - k * 4},{48 + k * 14}", "none", "#3A2346", 5)
    for sx in (-1, 1):
        path(s, f"M{50 + sx * 12},26 L{50 + sx * 22},6", "none", INK, 4)
        circle(s, 50 + sx * 14, 40, 7, WHITE, INK, 3)
        circle(s, 50 + sx * 14, 41, 3, INK)
    for sx in (-1, 1):
        ellipse(s, 50 + sx * 36, 36, 14, 10, "#FFFFFFAA", INK, 3)


def i_fly(s):
    """The fly level's little winged character."""
    for sx in (-1, 1):
        ellipse(s, 50 + sx * 30, 38, 22, 15, "#E8F6FFDD", "#3A9BEA", 4)
    circle(s, 50, 56, 30, s.radial([(0, "#FFF7B8"), (0.6, "#FFD23A"), (1, "#E09A10")], 0.4, 0.35, 0.7), INK, 5)
    for sx in (-1, 1):
        ellipse(s, 50 + sx * 11, 52, 5, 7, INK)
        circle(s, 50 + sx * 11 - 2, 49, 2, WHITE)
    path(s, "M40,66 Q50,76 60,66", "none", INK, 4)
    path(s, "M50,26 Q54,12 64,12", "none", INK, 3)


ICONS = {
    "lives": i_heart, "heart_broken": i_heart_broken, "coin": i_coin, "diamond": i_diamond, "star": i_star,
    "star_empty": i_star_empty, "bomb": i_bomb, "sword": i_sword, "elf": i_elf, "magic_elf": i_magic_elf,
    "lightning": i_lightning, "fire": i_fire, "leaf": i_leaf, "ice": i_snowflake, "lock": i_lock, "chain": i_chain,
    "door": i_door, "cloud": i_cloud, "spider": i_spider, "mirror": i_mirror, "dot": i_dot, "clock": i_clock,
    "gift": i_gift, "settings": i_gear, "shop": i_shop, "rank": i_rank, "mail": i_mail, "video": i_video,
    "pause": i_pause, "plus": i_plus, "tick": i_tick, "arrow_down": i_arrow_down, "arrow_up": i_arrow_up,
    "finger": i_finger, "music": i_music, "sound": i_speaker, "book": i_book, "key": i_key, "calendar": i_calendar,
    "wheel": i_wheel, "lives_unlimited": i_infinite_heart, "water": i_water, "fertiliser": i_sack, "flower": i_flower,
    "points": i_trophy_points, "aim_line": i_aim_line, "three_balls": i_three_balls, "bucket_tool": i_bucket_tool,
    "cdkey": i_cdkey, "boss": i_boss, "fly": i_fly,
}

# The boosters by id (0 the bucket, 1 to 3 before a level, 4 to 6 in a level) and the buckets by element.
BOOSTER_ICONS = {0: "bucket_tool", 1: "aim_line", 2: "three_balls", 3: "plus", 4: "bomb", 5: "sword", 6: "magic_elf"}
BUCKET_ICONS = {1: "lightning", 2: "fire", 4: "leaf", 5: "ice"}
BUCKET_TONES = {1: "gold", 2: "red", 4: "green", 5: "blue"}


# ------------------------------------------------------------------ map
def level_button(s, cx, cy, r, state, tone="blue"):
    """A level's round button: "open", "passed", "current" (with a gold ring) or "locked"."""
    if state == "locked":
        round_button(s, cx, cy, r, "grey")
        icon(s, "lock", cx - r * 0.5, cy - r * 0.55, r)
        return
    if state == "current":
        circle(s, cx, cy, r * 1.0, "none", GOLD, r * 0.12)
        round_button(s, cx, cy, r * 0.88, "orange")
        return
    round_button(s, cx, cy, r, "green" if state == "passed" else tone)


def path_dot(s, cx, cy, r, passed):
    circle(s, cx, cy + r * 0.15, r, "#00000040")
    circle(s, cx, cy, r * 0.9, s.radial([(0, "#FFFFFF"), (1, GOLD if passed else "#E6DCCB")], 0.4, 0.35, 0.7),
           WOOD_DARK, r * 0.18)


def hex_bubble(s, cx, cy, r, colour):
    """A bubble as the board shows it, for pictures that show a bit of board."""
    ball(s, cx, cy, r, colour, darker(colour, 0.5), max(1, r * 0.08))
