#!/usr/bin/python3
"""Draws the browser build's home-screen icon (platform/web/icon-192.png, icon-512.png): a letter tile
on the game's maroon, the way a phone shows an installed page. Output is stable from run to run."""
import os
import cairo

MAROON = (0.45, 0.09, 0.16)
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "web")


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -1.5708, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, 1.5708)
    ctx.arc(x + r, y + h - r, r, 1.5708, 3.1416)
    ctx.arc(x + r, y + r, r, 3.1416, 4.7124)
    ctx.close_path()


def draw(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(*MAROON)
    ctx.paint()
    # The tile sits inside the middle 80%, the part every launcher's mask keeps.
    tile = size * 0.56
    x = (size - tile) / 2
    ctx.set_source_rgb(0.98, 0.96, 0.90)
    rounded_rect(ctx, x, x, tile, tile, tile * 0.16)
    ctx.fill()
    ctx.set_source_rgb(*MAROON)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(tile * 0.72)
    extents = ctx.text_extents("T")
    ctx.move_to(size / 2 - extents.x_bearing - extents.width / 2,
                size / 2 - extents.y_bearing - extents.height / 2)
    ctx.show_text("T")
    surface.write_to_png(os.path.join(HERE, "icon-%d.png" % size))


if __name__ == "__main__":
    for icon_size in (192, 512):
        draw(icon_size)
