#!/usr/bin/python3
"""Draws the game's pictures with cairo and packs them into sprite sheets.

For each resolution class (SD, HD, HDR) every picture is drawn as vector art at
that class's own art scale (512/960, 1024/960 and 2048/960 pixels per design
point), so edges are crisp on every screen, then packed into
assets/res/<class>/sprite.png with its description assets/res/<class>/sprite.plist.
The two full-size backgrounds, bg.png and dialog_bg.png, are written beside them.

Pictures the game tints (the tile icons, the star, the cross) are drawn white
and grey: the game's colours multiply them. Overlays are soft, mostly
transparent highlights laid over shapes drawn by the game.

Sheet description format (an XML property list, read by the engine's
sprite-frame cache):

    <plist version="1.0"><dict>
      <key>frames</key><dict>
        <key>tile_icon.png</key><dict>
          <key>frame</key><string>{{x,y},{w,h}}</string>          pixels, origin top-left
          <key>offset</key><string>{0,0}</string>                 frames are not trimmed
          <key>rotated</key><false/>                              frames are never rotated
          <key>sourceColorRect</key><string>{{0,0},{w,h}}</string>
          <key>sourceSize</key><string>{w,h}</string>             pixels
        </dict>
        ...
      </dict>
      <key>metadata</key><dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{W,H}</string>                   sheet size in pixels
        <key>textureFileName</key><string>sprite.png</string>   next to the plist
      </dict>
    </dict></plist>

The application icon is drawn at each desktop icon size into
assets/icons/tilecrest-<size>.png (the window shows one, the install puts all
of them into the icon theme).

Usage: make_art.py [--out DIR] [--preview FILE] [--icons DIR]
"""

import argparse
import atexit
import math
import os
import shutil
import sys
import tempfile

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)
FONT_DIR = os.path.join(REPO_DIR, "assets", "fonts")


def use_bundled_fonts():
    """Makes fontconfig see only the game's own fonts, so text renders the same anywhere."""
    cache = tempfile.mkdtemp(prefix="tilecrest-fc-")
    atexit.register(shutil.rmtree, cache, True)
    conf = os.path.join(cache, "fonts.conf")
    with open(conf, "w") as f:
        f.write(
            '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
            "<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n" % (FONT_DIR, cache)
        )
    os.environ["FONTCONFIG_FILE"] = conf


use_bundled_fonts()
import cairo  # noqa: E402  (fontconfig must be pointed at our fonts first)

CLASSES = (("SD", 512 / 960), ("HD", 1024 / 960), ("HDR", 2048 / 960))
DESIGN_SIZE = (640, 960)
SHEET_PADDING = 2  # transparent pixels between frames, so filtering never bleeds

# Palette (RGB floats).
GOLD = (1.0, 198 / 255, 0.0)
GOLD_DARK = (0.84, 0.56, 0.0)
MAROON = (71 / 255, 20 / 255, 23 / 255)
PLUM_TOP = (0.42, 0.22, 0.33)
PLUM_BOTTOM = (0.22, 0.11, 0.19)
ORANGE = (1.0, 0.66, 0.0)
ORANGE_DARK = (0.90, 0.42, 0.04)
BLUE = (0.30, 0.45, 0.78)
BLUE_DARK = (0.17, 0.27, 0.55)
WHITE = (1.0, 1.0, 1.0)


# ---------------------------------------------------------------- shapes


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(y0, y1, stops):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour in stops:
        gradient.add_color_stop_rgba(offset, *colour)
    return gradient


def star_path(ctx, cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / points
        x, y = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def set_font(ctx, weight, size):
    ctx.select_font_face("Montserrat", cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def centred_text(ctx, text, cx, cy):
    extents = ctx.text_extents(text)
    ctx.move_to(cx - extents.x_bearing - extents.width / 2, cy - extents.y_bearing - extents.height / 2)
    ctx.show_text(text)


# ---------------------------------------------------------------- pictures
# Each draws into a w x h area in design points (y down, as cairo draws).


def draw_tile_icon(ctx, w, h, lip=0.07):
    """A tile face: a light top over a grey lip, so the tint gives it depth."""
    radius = w * 0.2
    rounded_rect(ctx, 0, 0, w, h, radius)
    ctx.set_source_rgb(0.74, 0.74, 0.74)
    ctx.fill()
    rounded_rect(ctx, 0, 0, w, h * (1 - lip), radius)
    ctx.set_source(vertical_gradient(0, h, ((0, (1, 1, 1, 1)), (1, (0.9, 0.9, 0.9, 1)))))
    ctx.fill()


def draw_tile_overlay(ctx, w, h, socket_alpha, rim_alpha):
    """Covers the whole tile cell; the icon below it is 85% of the cell, centred."""
    inset = w * 0.075
    size = w - 2 * inset
    radius = size * 0.2
    rounded_rect(ctx, inset, inset, size, size, radius)
    ctx.set_source_rgba(1, 1, 1, socket_alpha)
    ctx.fill_preserve()
    ctx.set_line_width(max(1.5, w * 0.015))
    ctx.set_source_rgba(1, 1, 1, rim_alpha)
    ctx.stroke()
    # A soft gloss on the upper part of the face.
    ctx.save()
    rounded_rect(ctx, inset, inset, size, size, radius)
    ctx.clip()
    gloss = inset + size * 0.46
    ctx.rectangle(inset, inset, size, gloss - inset)
    ctx.set_source(vertical_gradient(inset, gloss, ((0, (1, 1, 1, 0.34)), (1, (1, 1, 1, 0.0)))))
    ctx.fill()
    ctx.restore()


def draw_hand(ctx, w, h):
    """A pointing hand; the fingertip sits 40% along the top edge (the game's anchor)."""
    tip_x = w * 0.4
    outline = 3.2
    shapes = []

    def capsule(x0, y0, x1, y1, r):
        shapes.append(("capsule", x0, y0, x1, y1, r))

    def box(x, y, bw, bh, r):
        shapes.append(("box", x, y, bw, bh, r))

    capsule(tip_x, 12, tip_x, 62, 10.5)  # index finger
    capsule(tip_x + 19, 50, tip_x + 19, 66, 9.5)  # middle finger, folded
    capsule(tip_x + 36, 55, tip_x + 36, 70, 8.5)  # ring finger, folded
    capsule(tip_x - 14, 80, tip_x - 24, 62, 8)  # thumb
    box(tip_x - 20, 52, 62, 44, 17)  # palm
    box(tip_x - 14, 92, 52, 17, 4)  # cuff

    def trace(shape):
        kind = shape[0]
        if kind == "capsule":
            _, x0, y0, x1, y1, r = shape
            angle = math.atan2(y1 - y0, x1 - x0)
            ctx.new_sub_path()
            ctx.arc(x0, y0, r, angle + math.pi / 2, angle + 3 * math.pi / 2)
            ctx.arc(x1, y1, r, angle - math.pi / 2, angle + math.pi / 2)
            ctx.close_path()
        else:
            _, x, y, bw, bh, r = shape
            rounded_rect(ctx, x, y, bw, bh, r)

    # Outline: every part stroked wide first, then all filled over it.
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*MAROON)
    ctx.set_line_width(outline * 2)
    for shape in shapes:
        trace(shape)
        ctx.stroke()
    for shape in shapes[:-1]:
        trace(shape)
        ctx.set_source(vertical_gradient(0, h, ((0, (1, 1, 1, 1)), (1, (0.86, 0.86, 0.9, 1)))))
        ctx.fill()
    trace(shapes[-1])
    ctx.set_source_rgb(0.07, 0.83, 0.70)
    ctx.fill()
    # Creases between the folded fingers.
    ctx.set_source_rgba(*MAROON, 0.55)
    ctx.set_line_width(2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for x in (tip_x + 10, tip_x + 28):
        ctx.move_to(x, 58)
        ctx.line_to(x, 70)
        ctx.stroke()
    # A fingernail shine.
    ctx.set_source_rgba(1, 1, 1, 1)
    rounded_rect(ctx, tip_x - 5, 6, 10, 12, 5)
    ctx.set_source_rgba(*MAROON, 0.18)
    ctx.fill()


def draw_back_icon(ctx, w, h):
    """A left arrow in a soft round button."""
    cx, cy, r = w / 2, h / 2, w / 2 - 2
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.16)
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.stroke()
    ctx.set_line_width(w * 0.11)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(w * 0.52, h * 0.28)
    ctx.line_to(w * 0.30, h * 0.5)
    ctx.line_to(w * 0.52, h * 0.72)
    ctx.stroke()
    ctx.move_to(w * 0.32, h * 0.5)
    ctx.line_to(w * 0.72, h * 0.5)
    ctx.stroke()


def draw_badge(ctx, w, h, top, bottom):
    """A round coloured badge with a white rim and a soft shadow."""
    cx, cy, r = w / 2, h / 2 - 1.5, w / 2 - 4
    ctx.arc(cx, cy + 3, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.arc(cx, cy, r - 4, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(cy - r, cy + r, ((0, top + (1,)), (1, bottom + (1,)))))
    ctx.fill()
    return cx, cy, r - 4


def draw_gloss_cap(ctx, cx, cy, r):
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    ctx.save()
    ctx.translate(cx, cy - r * 0.45)
    ctx.scale(r * 0.85, r * 0.55)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical_gradient(cy - r, cy, ((0, (1, 1, 1, 0.42)), (1, (1, 1, 1, 0.02)))))
    ctx.fill()
    ctx.restore()


def draw_store_icon(ctx, w, h):
    cx, cy, r = draw_badge(ctx, w, h, ORANGE, ORANGE_DARK)
    # A shopping cart.
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(r * 0.11)
    left, top = cx - r * 0.62, cy - r * 0.38
    ctx.move_to(left, top - r * 0.08)
    ctx.line_to(left + r * 0.2, top - r * 0.08)
    ctx.line_to(left + r * 0.42, cy + r * 0.26)
    ctx.line_to(cx + r * 0.44, cy + r * 0.26)
    ctx.stroke()
    ctx.move_to(left + r * 0.26, top + r * 0.06)
    ctx.line_to(cx + r * 0.62, top + r * 0.06)
    ctx.line_to(cx + r * 0.48, cy + r * 0.12)
    ctx.line_to(left + r * 0.4, cy + r * 0.12)
    ctx.close_path()
    ctx.fill_preserve()
    ctx.stroke()
    for wheel_x in (left + r * 0.5, cx + r * 0.36):
        ctx.arc(wheel_x, cy + r * 0.47, r * 0.11, 0, 2 * math.pi)
        ctx.fill()
    draw_gloss_cap(ctx, cx, cy, r)


def draw_settings_icon(ctx, w, h):
    cx, cy, r = draw_badge(ctx, w, h, BLUE, BLUE_DARK)
    # A gear: a toothed ring with a hole.
    teeth, outer, inner = 8, r * 0.62, r * 0.46
    ctx.set_source_rgb(1, 1, 1)
    for i in range(teeth):
        angle = 2 * math.pi * i / teeth
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        rounded_rect(ctx, -r * 0.11, -outer, r * 0.22, r * 0.3, r * 0.04)
        ctx.fill()
        ctx.restore()
    ctx.arc(cx, cy, inner + r * 0.04, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(cx, cy, r * 0.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*BLUE)
    ctx.fill()
    draw_gloss_cap(ctx, cx, cy, r)


def ribbon_path(ctx, x, y, w, h):
    ctx.move_to(x, y)
    ctx.line_to(x + w, y)
    ctx.line_to(x + w - h * 0.3, y + h / 2)
    ctx.line_to(x + w, y + h)
    ctx.line_to(x, y + h)
    ctx.line_to(x + h * 0.3, y + h / 2)
    ctx.close_path()


def draw_dialog_title_bg(ctx, w, h):
    """A ribbon banner: folded tails behind a rounded band."""
    tail_h = h * 0.56
    for x in (0, w * 0.72):
        ribbon_path(ctx, x, h * 0.32, w * 0.28, tail_h)
        ctx.set_source_rgb(*ORANGE_DARK)
        ctx.fill()
    band_x, band_w, band_h = w * 0.11, w * 0.78, h * 0.72
    rounded_rect(ctx, band_x, 3, band_w, band_h, band_h * 0.3)
    ctx.set_source(vertical_gradient(3, 3 + band_h, ((0, (1.0, 0.80, 0.2, 1)), (1, ORANGE + (1,)))))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.stroke()
    rounded_rect(ctx, band_x + 6, 8, band_w - 12, band_h * 0.4, band_h * 0.2)
    ctx.set_source(vertical_gradient(8, 8 + band_h * 0.4, ((0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0.0)))))
    ctx.fill()


def draw_round_star(ctx, w, h):
    """A star burst: soft rays around a round-cornered star, all white for tinting."""
    cx, cy, r = w / 2, h / 2, w / 2
    rays = 16
    for i in range(rays):
        angle = 2 * math.pi * i / rays
        half = math.pi / rays * 0.55
        ctx.move_to(cx, cy)
        ctx.line_to(cx + r * math.cos(angle - half), cy + r * math.sin(angle - half))
        ctx.line_to(cx + r * math.cos(angle + half), cy + r * math.sin(angle + half))
        ctx.close_path()
    glow = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    glow.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.set_source(glow)
    ctx.fill()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(r * 0.08)
    star_path(ctx, cx, cy + r * 0.04, r * 0.52, r * 0.24)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.stroke()


def draw_button_overlay(ctx, w, h):
    """Gloss for a capsule button of 444 x 111 points (stretched to other sizes)."""
    r = h / 2
    ctx.save()
    rounded_rect(ctx, 0, 0, w, h, r)
    ctx.clip()
    rounded_rect(ctx, 0, h * 0.55, w, h * 0.45, r)
    ctx.set_source(vertical_gradient(h * 0.55, h, ((0, (0, 0, 0, 0.0)), (1, (0, 0, 0, 0.16)))))
    ctx.fill()
    ctx.restore()
    inset = h * 0.07
    rounded_rect(ctx, r * 0.45, inset, w - r * 0.9, h * 0.44, h * 0.22)
    ctx.set_source(vertical_gradient(inset, inset + h * 0.44, ((0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0.06)))))
    ctx.fill()


def draw_circle_overlay(ctx, w, h):
    """Gloss for round buttons and switches, stretched to their diameter."""
    cx, cy, r = w / 2, h / 2, w / 2 - 1
    shade = cairo.RadialGradient(cx, cy - r * 0.2, r * 0.55, cx, cy, r)
    shade.add_color_stop_rgba(0, 0, 0, 0, 0.0)
    shade.add_color_stop_rgba(1, 0, 0, 0, 0.22)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(shade)
    ctx.fill()
    ctx.save()
    ctx.translate(cx, cy - r * 0.42)
    ctx.scale(r * 0.72, r * 0.46)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical_gradient(cy - r * 0.9, cy, ((0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0.03)))))
    ctx.fill()
    ctx.arc(cx, cy, r - 1, 0, 2 * math.pi)
    ctx.set_line_width(2)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.stroke()


def draw_tick(ctx, w, h):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(w * 0.16)
    ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(w * 0.2, h * 0.52)
    ctx.line_to(w * 0.42, h * 0.74)
    ctx.line_to(w * 0.8, h * 0.28)
    ctx.stroke()


def draw_cross(ctx, w, h):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(w * 0.16)
    ctx.set_source_rgb(1, 1, 1)
    for (x0, y0, x1, y1) in ((0.24, 0.24, 0.76, 0.76), (0.76, 0.24, 0.24, 0.76)):
        ctx.move_to(w * x0, h * y0)
        ctx.line_to(w * x1, h * y1)
        ctx.stroke()


def draw_letter_tile(ctx, x, y, size, letter, tilt):
    """A gold title tile with its letter, as the board shows them."""
    ctx.save()
    ctx.translate(x + size / 2, y + size / 2)
    ctx.rotate(tilt)
    ctx.translate(-size / 2, -size / 2)
    rounded_rect(ctx, 2, 6, size, size, size * 0.2)
    ctx.set_source_rgba(0, 0, 0, 0.28)
    ctx.fill()
    rounded_rect(ctx, 0, 0, size, size, size * 0.2)
    ctx.set_source_rgb(*GOLD_DARK)
    ctx.fill()
    rounded_rect(ctx, 0, 0, size, size * 0.92, size * 0.2)
    ctx.set_source(vertical_gradient(0, size, ((0, (1.0, 0.85, 0.25, 1)), (1, GOLD + (1,)))))
    ctx.fill()
    rounded_rect(ctx, size * 0.08, size * 0.05, size * 0.84, size * 0.36, size * 0.16)
    ctx.set_source(vertical_gradient(0, size * 0.4, ((0, (1, 1, 1, 0.42)), (1, (1, 1, 1, 0.0)))))
    ctx.fill()
    set_font(ctx, cairo.FONT_WEIGHT_BOLD, size * 0.62)
    ctx.set_source_rgb(*MAROON)
    centred_text(ctx, letter, size / 2, size * 0.47)
    ctx.restore()


def draw_game_title(ctx, w, h):
    """The game's name spelt in board tiles: TILE over CREST."""
    size, gap = 100, 8
    tilts = (-0.05, 0.03, -0.02, 0.05, -0.04, 0.02, 0.04, -0.03, 0.02)
    index = 0
    for row, word in enumerate(("TILE", "CREST")):
        row_w = len(word) * size + (len(word) - 1) * gap
        x = (w - row_w) / 2
        y = 6 + row * (size + 12)
        for letter in word:
            draw_letter_tile(ctx, x, y, size, letter, tilts[index])
            x += size + gap
            index += 1


# Frames of the sheet: name -> (width, height in design points, drawing).
FRAMES = (
    ("tile_icon.png", 170, 170, draw_tile_icon),
    ("tile_overlay.png", 200, 200, lambda c, w, h: draw_tile_overlay(c, w, h, 0.07, 0.22)),
    ("tile_icon_small.png", 52, 52, lambda c, w, h: draw_tile_icon(c, w, h, lip=0.09)),
    ("tile_overlay_small.png", 61, 61, lambda c, w, h: draw_tile_overlay(c, w, h, 0.16, 0.45)),
    ("hand_icon.png", 90, 112, draw_hand),
    ("back_icon.png", 60, 60, draw_back_icon),
    ("game_title.png", 560, 230, draw_game_title),
    ("store_icon.png", 90, 90, draw_store_icon),
    ("settings_icon.png", 90, 90, draw_settings_icon),
    ("dialog_title_bg.png", 250, 98, draw_dialog_title_bg),
    ("round_star.png", 120, 120, draw_round_star),
    ("button_overlay.png", 444, 111, draw_button_overlay),
    ("circle_overlay.png", 200, 200, draw_circle_overlay),
    ("tick_icon.png", 60, 60, draw_tick),
    ("cross_icon.png", 60, 60, draw_cross),
)


# ---------------------------------------------------------------- backgrounds


def draw_background(ctx, w, h):
    """Plum gradient with a warm glow at the top and a few faint tiles."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, ((0, PLUM_TOP + (1,)), (1, PLUM_BOTTOM + (1,)))))
    ctx.fill()
    glow = cairo.RadialGradient(w / 2, h * 0.18, 0, w / 2, h * 0.18, w * 0.9)
    glow.add_color_stop_rgba(0, 1.0, 0.62, 0.45, 0.22)
    glow.add_color_stop_rgba(1, 1.0, 0.62, 0.45, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(glow)
    ctx.fill()
    tiles = ((40, 90, 70, 0.3), (560, 150, 90, -0.25), (70, 820, 110, 0.2), (520, 760, 60, 0.5),
             (300, 40, 40, -0.4), (600, 480, 50, 0.15), (20, 470, 56, -0.3), (380, 900, 70, 0.35))
    for x, y, size, tilt in tiles:
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(tilt)
        rounded_rect(ctx, -size / 2, -size / 2, size, size, size * 0.2)
        ctx.set_source_rgba(1, 1, 1, 0.045)
        ctx.fill()
        ctx.restore()


def draw_dialog_background(ctx, w, h):
    """Warm cream panel with a soft inner glow."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, ((0, (1.0, 0.98, 0.94, 1)), (1, (0.98, 0.91, 0.82, 1)))))
    ctx.fill()
    glow = cairo.RadialGradient(w / 2, h * 0.35, 0, w / 2, h * 0.35, w * 0.8)
    glow.add_color_stop_rgba(0, 1, 1, 1, 0.5)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(glow)
    ctx.fill()


BACKGROUNDS = (
    ("bg.png", DESIGN_SIZE[0], DESIGN_SIZE[1], draw_background),
    ("dialog_bg.png", 480, 580, draw_dialog_background),
)


# ---------------------------------------------------------------- rendering and packing


def render(width_pt, height_pt, scale, draw, opaque=False):
    width_px = max(1, round(width_pt * scale))
    height_px = max(1, round(height_pt * scale))
    surface_format = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(surface_format, width_px, height_px)
    ctx = cairo.Context(surface)
    ctx.scale(width_px / width_pt, height_px / height_pt)
    draw(ctx, width_pt, height_pt)
    surface.flush()
    return surface


def next_power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def pack(sizes, sheet_width):
    """Shelf packing, tallest first. Returns positions by index and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    positions = {}
    x = y = shelf_height = 0
    for i in order:
        w, h = sizes[i]
        if x + w > sheet_width:
            x, y, shelf_height = 0, y + shelf_height + SHEET_PADDING, 0
        positions[i] = (x, y)
        x += w + SHEET_PADDING
        shelf_height = max(shelf_height, h)
    return positions, y + shelf_height


def make_sheet(scale):
    pictures = [render(w, h, scale, draw) for _, w, h, draw in FRAMES]
    sizes = [(p.get_width(), p.get_height()) for p in pictures]
    widest = max(w for w, _ in sizes)
    total_area = sum((w + SHEET_PADDING) * (h + SHEET_PADDING) for w, h in sizes)
    sheet_width = next_power_of_two(max(widest, int(math.sqrt(total_area))))
    positions, used_height = pack(sizes, sheet_width)
    # The renderer samples without mipmaps and clamps at the edges, which GLES 2 allows for any size:
    # the sheet ends with the padding under its last shelf (clamping would otherwise stretch the
    # frames' bottom rows into their edges), with no empty rows to load and keep.
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, sheet_width, used_height + SHEET_PADDING)
    ctx = cairo.Context(sheet)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    for i, picture in enumerate(pictures):
        x, y = positions[i]
        ctx.set_source_surface(picture, x, y)
        ctx.rectangle(x, y, sizes[i][0], sizes[i][1])
        ctx.fill()
    sheet.flush()
    frames = [(FRAMES[i][0], positions[i], sizes[i]) for i in range(len(FRAMES))]
    return sheet, frames


def plist_text(frames, sheet_size, texture_name):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for name, (x, y), (w, h) in sorted(frames):
        lines += [
            "        <key>%s</key>" % name,
            "        <dict>",
            "            <key>frame</key>",
            "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key>",
            "            <string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    lines += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>size</key>",
        "        <string>{%d,%d}</string>" % sheet_size,
        "        <key>textureFileName</key>",
        "        <string>%s</string>" % texture_name,
        "    </dict>",
        "</dict>",
        "</plist>",
    ]
    return "\n".join(lines) + "\n"


def write_class(out_dir, name, scale):
    folder = os.path.join(out_dir, name)
    os.makedirs(folder, exist_ok=True)
    sheet, frames = make_sheet(scale)
    sheet.write_to_png(os.path.join(folder, "sprite.png"))
    with open(os.path.join(folder, "sprite.plist"), "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(frames, (sheet.get_width(), sheet.get_height()), "sprite.png"))
    for file_name, w, h, draw in BACKGROUNDS:
        render(w, h, scale, draw, opaque=True).write_to_png(os.path.join(folder, file_name))
    print("%s: sheet %d x %d, %d frames" % (name, sheet.get_width(), sheet.get_height(), len(frames)))


# ---------------------------------------------------------------- preview


def write_preview(path):
    """A mock game and home screen at HD scale, composed from the frames, to judge the look."""
    scale = 1024 / 960
    frames = {name: (w, h, draw) for name, w, h, draw in FRAMES}

    def frame(ctx, name, cx, cy, width=None, tint=None, alpha=1.0):
        w, h, draw = frames[name]
        picture = render(w, h, scale, draw)
        factor = (width or w) / w
        ctx.save()
        ctx.translate(cx - w * factor / 2, cy - h * factor / 2)
        ctx.scale(factor / scale, factor / scale)
        if tint:
            # Multiply the picture by the tint, as the game's sprite colour does.
            tinted = cairo.ImageSurface(cairo.FORMAT_ARGB32, picture.get_width(), picture.get_height())
            tc = cairo.Context(tinted)
            tc.set_source_surface(picture)
            tc.paint()
            tc.set_operator(cairo.OPERATOR_MULTIPLY)
            tc.set_source_rgb(*tint)
            tc.paint()
            tc.set_operator(cairo.OPERATOR_DEST_IN)
            tc.set_source_surface(picture)
            tc.paint()
            picture = tinted
        ctx.set_source_surface(picture)
        ctx.paint_with_alpha(alpha)
        ctx.restore()

    width, height = DESIGN_SIZE
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width * 3 + 40, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()

    # Game scene.
    draw_background(ctx, width, height)
    ctx.rectangle(0, 0, width, 120)
    ctx.set_source_rgb(*MAROON)
    ctx.fill()
    frame(ctx, "back_icon.png", 20 + 30, 25 + 30)
    set_font(ctx, cairo.FONT_WEIGHT_NORMAL, 30)
    ctx.set_source_rgb(1, 149 / 255, 130 / 255)
    centred_text(ctx, "Level #12", width / 2, 60)
    ctx.arc(width - 52, 60, 50, 0, 2 * math.pi)
    ctx.set_source_rgb(0.86, 0.48, 0.07)
    ctx.fill()
    frame(ctx, "circle_overlay.png", width - 52, 60, width=100, alpha=180 / 255)
    letters = "CRESTWAVEGOLDSUNMAP"
    side = 150
    for i in range(16):
        col, row = i % 4, i // 4
        cx, cy = 20 + side * col + side / 2, 140 + side * row + side / 2
        colour = (255, 198, 0)
        if i in (5, 6, 10):
            colour = (17, 212, 178)
        if i in (12, 13):
            frame(ctx, "tile_overlay.png", cx, cy, width=side)
            continue
        frame(ctx, "tile_icon.png", cx, cy, width=side * 0.85, tint=tuple(c / 255 for c in colour))
        set_font(ctx, cairo.FONT_WEIGHT_NORMAL, side * 0.5)
        ctx.set_source_rgba(0, 0, 0, 229 / 255)
        centred_text(ctx, letters[i], cx, cy + side * 0.05)
        frame(ctx, "tile_overlay.png", cx, cy, width=side)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(30)
    ctx.set_source_rgba(0, 0, 0, 0.2 * 100 / 255)
    ctx.move_to(20 + 225, 140 + 225)
    ctx.line_to(20 + 375, 140 + 225)
    ctx.line_to(20 + 375, 140 + 375)
    ctx.stroke()
    frame(ctx, "hand_icon.png", 20 + 75 + 9, 140 + 75 + 56)
    slot = 51
    x = 60
    for word, shown in (("CREST", 5), ("WAVE", 2), ("GOLD", 0)):
        for j in range(len(word)):
            cx, cy = x + slot * j + slot / 2, 800
            if j < shown:
                frame(ctx, "tile_icon_small.png", cx, cy, width=slot * 0.85, tint=(37 / 255, 193 / 255, 37 / 255))
                set_font(ctx, cairo.FONT_WEIGHT_NORMAL, 32)
                ctx.set_source_rgb(1, 1, 1)
                centred_text(ctx, word[j], cx, cy + 2)
            frame(ctx, "tile_overlay_small.png", cx, cy, width=slot)
        x += len(word) * slot + 20

    # Home scene, to the right.
    ctx.translate(width + 20, 0)
    draw_background(ctx, width, height)
    frame(ctx, "game_title.png", width / 2, 60 + 115)
    for cx, cy, size, colour, title in ((130, 460, 180, (0.15, 0.79, 0.15), "LEVEL"),
                                        (320, 470, 190, (1.0, 0.66, 0.0), "HINT"),
                                        (510, 460, 200, (0.78, 0.15, 0.77), "XP")):
        ctx.arc(cx, cy, size / 2.1, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour, 0.8)
        ctx.fill()
        frame(ctx, "circle_overlay.png", cx, cy, width=size, alpha=150 / 255)
        set_font(ctx, cairo.FONT_WEIGHT_NORMAL, 25)
        ctx.set_source_rgb(1, 1, 1)
        centred_text(ctx, title, cx, cy + size / 4)
    for cy, w, h, colour, caption in ((960 - 321, 444, 111, (0.15, 0.76, 0.15), "PLAY LEVEL"),
                                      (960 - 198, 400, 100, (0.76, 0.15, 0.75), "CUSTOM BOARD")):
        rounded_rect(ctx, width / 2 - w / 2, cy - h / 2, w, h, h / 2)
        ctx.set_source_rgb(*colour)
        ctx.fill()
        frame(ctx, "button_overlay.png", width / 2, cy, width=w)
        set_font(ctx, cairo.FONT_WEIGHT_BOLD, 38)
        ctx.set_source_rgb(1, 1, 1)
        centred_text(ctx, caption, width / 2, cy)
    frame(ctx, "store_icon.png", 20 + 45, 960 - 20 - 45)
    frame(ctx, "settings_icon.png", width - 20 - 45, 960 - 20 - 45)
    frame(ctx, "round_star.png", width / 2, 280, width=160, tint=(250 / 255, 150 / 255, 10 / 255), alpha=0.9)
    frame(ctx, "dialog_title_bg.png", width / 2, 120, width=250)
    frame(ctx, "store_icon.png", width / 2 - 5, 110)
    for i, name in enumerate(("tick_icon.png", "cross_icon.png")):
        cx = 260 + i * 120
        ctx.arc(cx, 300, 50, 0, 2 * math.pi)
        ctx.set_source_rgb(*((18 / 255, 220 / 255, 71 / 255) if i == 0 else (0, 0, 0)))
        ctx.fill()
        frame(ctx, name, cx, 300, tint=None if i == 0 else (61 / 255, 46 / 255, 53 / 255))
        frame(ctx, "circle_overlay.png", cx, 300, width=100)

    # The store pop-up over a darkened home screen, to the right again.
    ctx.translate(width + 20, 0)
    draw_background(ctx, width, height)
    ctx.rectangle(0, 0, width, height)
    ctx.set_source_rgba(0, 0, 0, 200 / 255 * 150 / 255)
    ctx.fill()
    bw, bh = 500, 600
    bx, by = (width - bw) / 2, (height - bh) / 2
    ctx.rectangle(bx, by, bw, bh)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.save()
    ctx.translate(bx + 7.5, by + 7.5)
    ctx.scale((bw - 15) / 480, (bh - 15) / 580)
    draw_dialog_background(ctx, 480, 580)
    ctx.restore()
    # The banner's anchor (0.5, 0.6) and the icon's (0.45, 0.7) sit on the panel's top edge.
    frame(ctx, "dialog_title_bg.png", width / 2, by + frames["dialog_title_bg.png"][1] * 0.1)
    frame(ctx, "store_icon.png", width / 2 + 4, by + 18)
    for label, dx, dy in (("25", -140, 140), ("50", 0, 140), ("100", 140, 140), ("200", -70, 270), ("500", 70, 270)):
        cx, cy = width / 2 + dx, by + dy
        ctx.arc(cx, cy, 60, 0, 2 * math.pi)
        ctx.set_source_rgb(1.0, 168 / 255, 0.0)
        ctx.fill()
        frame(ctx, "circle_overlay.png", cx, cy, width=120, alpha=180 / 255)
        set_font(ctx, cairo.FONT_WEIGHT_BOLD, 34)
        ctx.set_source_rgb(1, 1, 1)
        centred_text(ctx, label, cx, cy - 8)
    for cy, caption in ((by + bh - 180, "INVITE FRIENDS"), (by + bh - 70, "SHARE ON FACEBOOK")):
        rounded_rect(ctx, width / 2 - 200, cy - 50, 400, 100, 50)
        ctx.set_source_rgb(59 / 255, 89 / 255, 152 / 255)
        ctx.fill()
        frame(ctx, "button_overlay.png", width / 2, cy, width=400)
        set_font(ctx, cairo.FONT_WEIGHT_NORMAL, 28)
        ctx.set_source_rgb(1, 1, 1)
        centred_text(ctx, caption, width / 2, cy)
    ctx.arc(bx + bw - 6, by + 6, 30, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.17, 0.17)
    ctx.fill()
    frame(ctx, "circle_overlay.png", bx + bw - 6, by + 6, width=60, alpha=180 / 255)
    surface.write_to_png(path)
    print("preview written to %s" % path)


# ---------------------------------------------------------------- application icon

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)  # pixels; the desktop's usual icon sizes


def draw_app_icon(ctx, w, h):
    """One gold board tile with a T on a plum rounded square: still a tile at 16 pixels."""
    rounded_rect(ctx, w * 0.03, h * 0.03, w * 0.94, h * 0.94, w * 0.2)
    ctx.set_source(vertical_gradient(0, h, ((0, PLUM_TOP + (1,)), (1, PLUM_BOTTOM + (1,)))))
    ctx.fill()
    draw_letter_tile(ctx, w * 0.17, h * 0.15, w * 0.66, "T", -0.06)


def write_icons(out_dir):
    """tilecrest-<size>.png for each icon size, drawn at that size."""
    os.makedirs(out_dir, exist_ok=True)
    for size in ICON_SIZES:
        surface = render(512, 512, size / 512, draw_app_icon)
        surface.write_to_png(os.path.join(out_dir, "tilecrest-%d.png" % size))
    print("icons: %s pixels" % ", ".join(str(size) for size in ICON_SIZES))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO_DIR, "assets", "res"))
    parser.add_argument("--preview", help="also write a mock screen PNG here")
    parser.add_argument("--icons", default=os.path.join(REPO_DIR, "assets", "icons"))
    args = parser.parse_args()
    for name, scale in CLASSES:
        write_class(args.out, name, scale)
    write_icons(args.icons)
    if args.preview:
        write_preview(args.preview)
    return 0


if __name__ == "__main__":
    sys.exit(main())
